// orvane-cli release keygen, sign and verify, run as programs: orvane-cli makes the key and signs,
// and orvane-cli-fixtures verifies with the key the test puts in ORVANE_TEST_RELEASE_KEY, as a
// build with that key would.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "cli/release_key_file.h"
#include "launcher/platform/utf8.h"
#include "launcher/update/release_signature.h"
#include "testing/cli_runner.h"
#include "testing/scoped_environment.h"
#include "testing/temp_dir.h"

namespace cli {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing_support::CliRun;
using testing_support::ReadFile;
using testing_support::RunCli;
using testing_support::TempDir;
using testing_support::WriteFile;

// The program takes UTF-8 arguments and prints paths back as UTF-8, so the expected messages below
// are built from the same conversion.
std::string Utf8(const std::filesystem::path& path) { return launcher::PathToUtf8(path); }

// Runs the fixtures program, not orvane-cli: it is the one that takes its key from
// ORVANE_TEST_RELEASE_KEY. A caller that wants a key must set the variable before this call and
// keep it set until the call returns.
CliRun Verify(const std::filesystem::path& package) {
  return RunCli({"release", "verify", Utf8(package)}, "orvane-cli-fixtures");
}

// Follows one key through its whole life: keygen writes both halves, sign uses the private file,
// and verify accepts the package until its bytes change. Each step uses the files the step before
// left in the temporary folder, so their order matters.
TEST(ReleaseSigningCommand, KeygenSignAndVerifyRoundTripWithoutShowingThePrivateHalf) {
  TempDir temp;
  // Neither "new" nor "new/keys" exists yet, so keygen has to make both levels.
  const std::filesystem::path keys = temp / "new" / "keys";
  const CliRun made = RunCli({"release", "keygen", Utf8(keys)});
  ASSERT_EQ(made.exit_code, 0) << made.Text();
  const std::string public_file = ReadFile(keys / kPublicKeyFileName);
  // 130 characters of key and the newline that ends the line. The size is asserted first because
  // the next line cuts off that newline by position.
  ASSERT_EQ(public_file.size(), 131u);
  const std::string public_text = public_file.substr(0, 130);
  const std::optional<launcher::P256KeyPair> key = ParsePrivateKeyFile(ReadFile(keys / kPrivateKeyFileName));
  ASSERT_TRUE(key);
  // The private file carries the public half too. Both files must name the same key, or releases
  // signed with one would fail in builds made with the other.
  EXPECT_EQ(launcher::ParseReleaseKey(public_text), key->public_key);
  // Compares all the lines and their order, so an extra line fails too. The last line gives the
  // public key in the form a build takes it.
  EXPECT_THAT(made.lines, ElementsAre("Private half: " + Utf8(keys / kPrivateKeyFileName) +
                                          " (only you may read it; keep it secret and out of every repository)",
                                      "Public half: " + Utf8(keys / kPublicKeyFileName),
                                      "Build releases with -DORVANE_RELEASE_PUBLIC_KEY=" + public_text));

  const std::filesystem::path package = temp / "Orvane-1.2.0.zip";
  WriteFile(package, "the release package");
  const CliRun signed_run = RunCli({"release", "sign", "--key", Utf8(keys / kPrivateKeyFileName), Utf8(package)});
  ASSERT_EQ(signed_run.exit_code, 0) << signed_run.Text();
  // (A build with a release key of its own notes first that this key is another.)
  ASSERT_FALSE(signed_run.lines.empty());
  // Only the last line is compared, since a note about the build's own key may come before it.
  EXPECT_EQ(signed_run.lines.back(), Utf8(package) + ".sig");
  // 128 hexadecimal characters, 64 each for r and s, and a newline.
  EXPECT_EQ(ReadFile(temp / "Orvane-1.2.0.zip.sig").size(), 129u);

  // Set only now, so keygen and sign above ran without it. It stays in force to the end of the
  // test, for each later run of the fixtures program.
  const testing_support::ScopedEnvironmentVariable built_with("ORVANE_TEST_RELEASE_KEY", public_text);
  const CliRun verified = Verify(package);
  EXPECT_EQ(verified.exit_code, 0) << verified.Text();
  EXPECT_THAT(verified.lines, ElementsAre(Utf8(package) + ": signed with Orvane's release key"));
  // Shows that the fixtures program really took the key from the variable, so the verdict above
  // rests on this key.
  EXPECT_THAT(RunCli({"--version"}, "orvane-cli-fixtures").lines, testing::Contains("release key: " + public_text));

  // Only the package is rewritten. The .sig from the first signing stays, so it is well formed but
  // belongs to other bytes, and the exit code must be 1.
  WriteFile(package, "the release package, changed");
  const CliRun changed = Verify(package);
  EXPECT_EQ(changed.exit_code, 1);
  EXPECT_THAT(changed.lines, ElementsAre(Utf8(package) + ".sig does not sign " + Utf8(package) +
                                         " with Orvane's release key (the package was changed, or another key "
                                         "signed it)."));

  // No output ever shows the private scalar.
  const std::string secret = ReadFile(keys / kPrivateKeyFileName).substr(7, 64);
  // The offset 7 and length 64 used for the secret must follow the layout of the private file. If
  // they slipped, this search would pass without ever looking for the scalar.
  for (const CliRun* run : {&made, &signed_run, &verified, &changed}) EXPECT_THAT(run->Text(), Not(HasSubstr(secret)));
}

// Exit code 1 stands for a well-formed command that cannot be carried out, 2 for a command line of
// the wrong shape. The refusals must also leave the old key as it was and write no signature.
TEST(ReleaseSigningCommand, RefusesToReplaceAKeyOrToSignWithoutOne) {
  TempDir temp;
  ASSERT_EQ(RunCli({"release", "keygen", Utf8(temp.path())}).exit_code, 0);
  // Kept to show that the second keygen changed no byte, and reused below as the source of the
  // mixed key.
  const std::string private_before = ReadFile(temp / kPrivateKeyFileName);
  const CliRun again = RunCli({"release", "keygen", Utf8(temp.path())});
  EXPECT_EQ(again.exit_code, 1);
  EXPECT_THAT(again.lines, ElementsAre(Utf8(temp / kPrivateKeyFileName) +
                                       " already exists. keygen never replaces a release key: every launcher "
                                       "built with it accepts only what it signs."));
  EXPECT_EQ(ReadFile(temp / kPrivateKeyFileName), private_before);

  WriteFile(temp / "package.zip", "bytes");
  // The public file lies beside the private one and is easily passed by mistake.
  const CliRun with_public =
      RunCli({"release", "sign", "--key", Utf8(temp / kPublicKeyFileName), Utf8(temp / "package.zip")});
  EXPECT_EQ(with_public.exit_code, 1);
  EXPECT_THAT(with_public.lines, ElementsAre(Utf8(temp / kPublicKeyFileName) + " is not a " + kPrivateKeyFileName +
                                             " written by orvane-cli release keygen."));
  EXPECT_FALSE(std::filesystem::exists(temp / "package.zip.sig"));

  // The public half of another key in the private file: what it signs would not verify.
  std::string mixed = private_before.substr(0, private_before.find("public "));
  // A second key pair supplies the foreign public half. The mixed file keeps everything before
  // "public " from the first key, so it still reads as a private key file and fails only when the
  // halves are compared.
  ASSERT_EQ(RunCli({"release", "keygen", Utf8(temp / "other")}).exit_code, 0);
  WriteFile(temp / "mixed.private", mixed + "public " + ReadFile(temp / "other" / kPublicKeyFileName));
  const CliRun mixed_run =
      RunCli({"release", "sign", "--key", Utf8(temp / "mixed.private"), Utf8(temp / "package.zip")});
  EXPECT_EQ(mixed_run.exit_code, 1);
  EXPECT_THAT(mixed_run.lines, ElementsAre("The key in " + Utf8(temp / "mixed.private") +
                                           " cannot sign: its two halves do not belong together."));
  EXPECT_FALSE(std::filesystem::exists(temp / "package.zip.sig"));

  // Too few arguments, too many, or a misspelt option. The "--kee" row has the right number of
  // arguments, so counting them alone would not catch it.
  for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
           {"release", "keygen"},
           {"release", "keygen", "a", "b"},
           {"release", "sign", Utf8(temp / "package.zip")},
           {"release", "sign", "--key", Utf8(temp / kPrivateKeyFileName)},
           {"release", "sign", "--kee", Utf8(temp / kPrivateKeyFileName), Utf8(temp / "package.zip")},
           {"release", "verify"}}) {
    EXPECT_EQ(RunCli(wrong).exit_code, 2) << ::testing::PrintToString(wrong);
  }
}

// Each case breaks one thing and expects exit code 1 with exactly one line of explanation.
TEST(ReleaseSigningCommand, VerifySaysWhatIsWrong) {
  TempDir temp;
  ASSERT_EQ(RunCli({"release", "keygen", Utf8(temp / "keys")}).exit_code, 0);
  const std::string public_text = ReadFile(temp / "keys" / kPublicKeyFileName).substr(0, 130);
  const std::filesystem::path package = temp / "Orvane.zip";
  WriteFile(package, "bytes");
  const std::string name = Utf8(package);
  // No value in signature means that no .sig file is written. The rows go from unreadable to well
  // formed: 4097 characters is one over the limit, and the zero r has the right 128 characters, so
  // only the range check can refuse it. The last row is well formed as well, which leaves the
  // missing key as the reason.
  const struct {
    const char* what;
    std::optional<std::string> signature;
    bool built_with_key;
    std::string message;
  } cases[] = {
      {"no signature", std::nullopt, true,
       "Cannot read " + name + ".sig (missing, not a regular file, or over 4096 bytes)."},
      {"a signature too long", std::string(4097, 'a'), true,
       "Cannot read " + name + ".sig (missing, not a regular file, or over 4096 bytes)."},
      {"no hexadecimal", "signed, trust me\n", true,
       name + ".sig is not a signature: it must hold one line of 128 hexadecimal characters."},
      {"r zero", std::string(64, '0') + std::string(64, '1') + "\n", true,
       name + ".sig is not a valid signature: r or s is zero or not below the order of the curve."},
      {"a development build", std::string(128, '1') + "\n", false,
       "This orvane-cli is a development build (release key: none): it has no key to check " + name + " against."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the file of the case before. Removing a file that is not there is no error, so the
    // first pass needs no exception.
    std::filesystem::remove(temp / "Orvane.zip.sig");
    if (c.signature) WriteFile(temp / "Orvane.zip.sig", *c.signature);
    // Declared outside the if so that the variable outlives it and is still set when Verify starts
    // the program. It ends with each pass, which the last case relies on: it must run without the
    // key the earlier ones set.
    std::optional<testing_support::ScopedEnvironmentVariable> built_with;
    if (c.built_with_key) built_with.emplace("ORVANE_TEST_RELEASE_KEY", public_text);
    const CliRun run = Verify(package);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_THAT(run.lines, ElementsAre(c.message));
  }
}

}  // namespace
}  // namespace cli
