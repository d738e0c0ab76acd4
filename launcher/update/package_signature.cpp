#include "launcher/update/package_signature.h"

#include <cstdint>
#include <optional>

#include "launcher/settings/settings_file.h"
#include "launcher/tools/download.h"
#include "launcher/tools/sha256.h"
#include "launcher/update/release_signature.h"

namespace launcher {
namespace {

constexpr char kNotOrvanesMessage[] = "The download does not carry Orvane's signature. It was not installed.";

std::string NotSignedMessage(const std::string& version) {
  return "Release " + version +
         " is not signed with Orvane's release key, so it was not installed. Get it from the release page if you "
         "trust it.";
}

// The signature file, fetched as every download is but given up once more than the limit has come
// (at the latest one piece of the body past it). False, with the download's message, when the
// download failed; `contents` stays empty when the file is too large or cannot be read.
bool FetchSignature(const std::string& url, const std::filesystem::path& file, std::optional<std::string>& contents,
                    std::string& error) {
  bool too_large = false;
  const ProgressFn progress = [&](std::uint64_t received, std::uint64_t total) {
    too_large = too_large || received > kSignatureFileLimit || total > kSignatureFileLimit;
  };
  std::string message;
  const bool fetched = DownloadFile(
      url, file, progress, [&] { return too_large; }, message);
  if (too_large) return true;  // no signature is that long
  if (!fetched) {
    error = message;
    return false;
  }
  contents = ReadSettingsFile(file, kSignatureFileLimit);
  return true;
}

bool SignsPackage(const std::string& key_text, const std::filesystem::path& package,
                  const std::optional<std::string>& contents) {
  const std::optional<P256PublicKey> key = ParseReleaseKey(key_text);
  const std::optional<Sha256Digest> digest = Sha256FileDigest(package, {});
  return contents && key && digest && CheckReleaseSignature(*key, *digest, *contents) == SignatureVerdict::Valid;
}

}  // namespace

bool ReleaseIsSigned(const UpdateEnvironment& environment, const ReleaseInfo& release, std::string& error) {
  if (environment.release_key.empty() || !release.asset_sig_url.empty()) return true;
  error = NotSignedMessage(release.version);
  return false;
}

bool PackageSigned(const UpdateEnvironment& environment, const ReleaseInfo& release,
                   const std::filesystem::path& package, std::string& error) {
  if (environment.release_key.empty()) return true;
  if (!ReleaseIsSigned(environment, release, error)) return false;
  std::filesystem::path signature = package;
  signature += ".sig";
  std::optional<std::string> contents;
  if (!FetchSignature(release.asset_sig_url, signature, contents, error)) return false;
  const bool signs = SignsPackage(environment.release_key, package, contents);
  environment.remove(signature);
  if (signs) return true;
  environment.remove(package);
  error = kNotOrvanesMessage;
  return false;
}

}  // namespace launcher
