// The maintainers' side of the release key:
//   orvane-cli release keygen DIR                 a new key pair: DIR/release-key.private (only its
//                                                 owner may read it) and DIR/release-key.public
//   orvane-cli release sign --key FILE PACKAGE    PACKAGE.sig, signing PACKAGE's SHA-256
//   orvane-cli release verify PACKAGE             whether PACKAGE.sig signs PACKAGE with the
//                                                 release key this orvane-cli was built with
// Both platforms' builds have all three (CNG on Windows, libcrypto elsewhere) and read each
// other's files. Nothing of the private half is ever printed, nor named in a message.
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include "cli/commands.h"
#include "cli/owner_only_file.h"
#include "cli/release_config.h"
#include "cli/release_key_file.h"
#include "launcher/platform/destination_writer.h"
#include "launcher/platform/remove_path.h"
#include "launcher/platform/utf8.h"
#include "launcher/settings/settings_file.h"
#include "launcher/tools/ecdsa_p256_signer.h"
#include "launcher/tools/sha256.h"
#include "launcher/update/release_signature.h"

namespace cli {
namespace {

// A private key file is two short lines; nothing larger is read.
constexpr std::size_t kKeyFileLimit = 4096;

// Exit code 1 is for work that failed; a command line that makes no sense goes to UsageError and
// gives 2.
int Failed(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

// Appends to the whole name and keeps the extension: "a.zip" gives "a.zip.sig", where
// replace_extension would give "a.sig". Sign and verify both take the name from here, so they
// agree on it.
std::filesystem::path SignatureFileOf(const std::filesystem::path& package) {
  std::filesystem::path file = package;
  file += ".sig";
  return file;
}

// The folder a file named on the command line is in ("." for a bare name).
std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Looks at the link itself, not at its target, so a dangling link counts as existing. A status
// that cannot be read counts as absent.
bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// The words for both outcomes of verify. NotVerified leaves the switch for the text at the end,
// which therefore also serves as the answer for a value without a case.
std::string VerdictText(launcher::SignatureVerdict verdict, const std::string& package) {
  switch (verdict) {
    case launcher::SignatureVerdict::Valid:
      return package + ": signed with Orvane's release key";
    case launcher::SignatureVerdict::NotASignature:
      return package + ".sig is not a signature: it must hold one line of 128 hexadecimal characters.";
    case launcher::SignatureVerdict::OutOfRange:
      return package + ".sig is not a valid signature: r or s is zero or not below the order of the curve.";
    case launcher::SignatureVerdict::NotVerified:
      break;
  }
  return package + ".sig does not sign " + package +
         " with Orvane's release key (the package was changed, or another key signed it).";
}

}  // namespace

// Writes the private half first and the public half second, and takes the first away again if the
// second fails, so a failed run does not leave half a pair that would block the next one.
int RunReleaseKeygen(const Arguments& args) {
  if (args.size() != 1) return UsageError();
  const std::optional<std::filesystem::path> folder = launcher::PathFromUtf8(args[0]);
  if (!folder) return UsageError();
  std::error_code error;
  // The result is not looked at here: what counts is whether a folder stands there afterwards,
  // whether just made or already present.
  std::filesystem::create_directories(*folder, error);
  if (!std::filesystem::is_directory(*folder, error)) return Failed("Cannot make the folder " + args[0] + ".");
  const std::filesystem::path private_file = *folder / kPrivateKeyFileName;
  const std::filesystem::path public_file = *folder / kPublicKeyFileName;
  // Both names are checked before a key is made, so one leftover half is enough to stop and
  // nothing has been written by then.
  for (const std::filesystem::path& file : {private_file, public_file}) {
    if (Exists(file)) {
      return Failed(launcher::PathToUtf8(file) +
                    " already exists. keygen never replaces a release key: every launcher built with it accepts "
                    "only what it signs.");
    }
  }
  const std::optional<launcher::P256KeyPair> key = launcher::P256GenerateKeyPair();
  if (!key) return Failed("The system's cryptography could not make a key pair.");
  std::string problem;
  // The check above can be outdated by now; this call refuses an existing file by itself, so a
  // private key that appeared in between is still not replaced.
  if (!WriteNewOwnerOnlyFile(private_file, PrivateKeyFileText(*key), problem)) {
    return Failed("Cannot write " + launcher::PathToUtf8(private_file) + ": " + problem);
  }
  const std::string public_text = launcher::ReleaseKeyText(key->public_key);
  const launcher::WriteStatus written =
      launcher::DestinationWriter(*folder).WriteWholeFile(kPublicKeyFileName, public_text + "\n");
  if (!written.ok()) {
    launcher::RemovePath(private_file, error);  // a key whose public half nobody has is no use
    return Failed("Cannot write " + launcher::PathToUtf8(public_file) + ": " + launcher::FailureReason(written));
  }
  std::printf("Private half: %s (only you may read it; keep it secret and out of every repository)\n",
              launcher::PathToUtf8(private_file).c_str());
  std::printf("Public half: %s\n", launcher::PathToUtf8(public_file).c_str());
  // The public half's text without the line end it has in the file, ready to paste into the build
  // command.
  std::printf("Build releases with -DORVANE_RELEASE_PUBLIC_KEY=%s\n", public_text.c_str());
  return 0;
}

// Reads the key, hashes the package, signs the digest, checks the signature and only then writes
// it. Every failure before the write leaves an earlier PACKAGE.sig as it was.
int RunReleaseSign(const Arguments& args) {
  if (args.size() != 3 || args[0] != "--key") return UsageError();
  const std::optional<std::filesystem::path> key_file = launcher::PathFromUtf8(args[1]);
  const std::optional<std::filesystem::path> package = launcher::PathFromUtf8(args[2]);
  if (!key_file || !package) return UsageError();
  const std::optional<std::string> key_text = launcher::ReadSettingsFile(*key_file, kKeyFileLimit);
  if (!key_text) return Failed("Cannot read " + args[1] + " (missing, or not a regular file of a few lines).");
  const std::optional<launcher::P256KeyPair> key = ParsePrivateKeyFile(*key_text);
  if (!key) return Failed(args[1] + " is not a " + kPrivateKeyFileName + " written by orvane-cli release keygen.");
  const std::optional<launcher::Sha256Digest> digest = launcher::Sha256FileDigest(*package, {});
  if (!digest) return Failed("Cannot read " + args[2] + ".");
  const std::optional<launcher::P256Signature> signature = launcher::P256Sign(*key, *digest);
  // Checked with the public half before it is written: a damaged key file must not put a
  // signature that no launcher accepts beside a release.
  if (!signature || !launcher::P256Verify(key->public_key, *digest, *signature)) {
    return Failed("The key in " + args[1] + " cannot sign: its two halves do not belong together.");
  }
  // The writer takes a folder and a name within it, so the path is split: "out/a.zip" is written
  // as "a.zip.sig" in "out", and a bare "a.zip" in ".".
  const std::filesystem::path signature_file = SignatureFileOf(*package);
  const launcher::WriteStatus written =
      launcher::DestinationWriter(FolderOf(signature_file))
          .WriteWholeFile(signature_file.filename(), launcher::SignatureFileText(*signature));
  if (!written.ok()) {
    return Failed("Cannot write " + launcher::PathToUtf8(signature_file) + ": " + launcher::FailureReason(written));
  }
  // Signing with another key is allowed, so this is a note and the exit code stays 0. Without a
  // built-in key that parses there is nothing to compare, and no note appears.
  const std::optional<launcher::P256PublicKey> built_in = launcher::ParseReleaseKey(ReleasePublicKey());
  if (built_in && *built_in != key->public_key) {
    std::fprintf(stderr, "Note: this is not the release key this orvane-cli was built with.\n");
  }
  // Standard output carries the signature's path alone, which a script can read; the note above
  // goes to standard error.
  std::printf("%s\n", launcher::PathToUtf8(signature_file).c_str());
  return 0;
}

// Returns 0 only for a Valid verdict. An unusable key, an unreadable file and a bad signature all
// give 1, each with its own message.
int RunReleaseVerify(const Arguments& args) {
  if (args.size() != 1) return UsageError();
  const std::optional<std::filesystem::path> package = launcher::PathFromUtf8(args[0]);
  if (!package) return UsageError();
  const std::string key_text = ReleasePublicKey();
  // Asked before parsing, so that a build without a key is told apart from one whose key text is
  // damaged.
  if (key_text.empty()) {
    return Failed("This orvane-cli is a development build (release key: none): it has no key to check " + args[0] +
                  " against.");
  }
  const std::optional<launcher::P256PublicKey> key = launcher::ParseReleaseKey(key_text);
  if (!key) return Failed("The release key this orvane-cli was built with is not a key: " + key_text);
  // The small signature file is read before the package is hashed, so a missing one is reported
  // without reading a large package through.
  const std::optional<std::string> signature =
      launcher::ReadSettingsFile(SignatureFileOf(*package), launcher::kSignatureFileLimit);
  if (!signature) {
    return Failed("Cannot read " + args[0] + ".sig (missing, not a regular file, or over " +
                  std::to_string(launcher::kSignatureFileLimit) + " bytes).");
  }
  const std::optional<launcher::Sha256Digest> digest = launcher::Sha256FileDigest(*package, {});
  if (!digest) return Failed("Cannot read " + args[0] + ".");
  const launcher::SignatureVerdict verdict = launcher::CheckReleaseSignature(*key, *digest, *signature);
  // The verdict's text goes to standard error with exit code 1 unless the signature is valid, and
  // otherwise to standard output.
  if (verdict != launcher::SignatureVerdict::Valid) return Failed(VerdictText(verdict, args[0]));
  std::printf("%s\n", VerdictText(verdict, args[0]).c_str());
  return 0;
}

}  // namespace cli
