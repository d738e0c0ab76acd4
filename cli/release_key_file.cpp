#include "cli/release_key_file.h"

#include "launcher/tools/hex_bytes.h"
#include "launcher/update/release_signature.h"

namespace cli {
namespace {

constexpr std::string_view kSecretLabel = "secret ";
constexpr std::string_view kPublicLabel = "public ";

// The next line of `text` without its line end, and `text` moved past it; none without a line end.
std::optional<std::string_view> TakeLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view line = text.substr(0, end);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  text.remove_prefix(end + 1);
  return line;
}

// The rest of `line` after `label`; none when it does not start with it.
std::optional<std::string_view> Labelled(std::optional<std::string_view> line, std::string_view label) {
  if (!line || !line->starts_with(label)) return std::nullopt;
  return line->substr(label.size());
}

}  // namespace

std::string PrivateKeyFileText(const launcher::P256KeyPair& key) {
  return std::string(kSecretLabel) + launcher::HexText(key.secret, launcher::HexCase::Lower) + "\n" +
         std::string(kPublicLabel) + launcher::ReleaseKeyText(key.public_key) + "\n";
}

std::optional<launcher::P256KeyPair> ParsePrivateKeyFile(std::string_view text) {
  const std::optional<std::string_view> secret = Labelled(TakeLine(text), kSecretLabel);
  const std::optional<std::string_view> public_text = Labelled(TakeLine(text), kPublicLabel);
  launcher::P256KeyPair key;
  if (!secret || !public_text || !text.empty() || !launcher::HexToBytes(*secret, key.secret)) return std::nullopt;
  const std::optional<launcher::P256PublicKey> public_key = launcher::ParseReleaseKey(*public_text);
  if (!public_key) return std::nullopt;
  key.public_key = *public_key;
  return key;
}

}  // namespace cli
