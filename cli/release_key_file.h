// The files of `orvane-cli release keygen`: release-key.public holds the key's text
// (release_signature.h) and a line end, the value of the build setting ORVANE_RELEASE_PUBLIC_KEY;
// release-key.private holds both halves, so that either platform's cryptography can sign with it:
//   secret <the private scalar, 64 hexadecimal characters>
//   public <the key's text, as in release-key.public>
#ifndef ORVANE_CLI_RELEASE_KEY_FILE_H
#define ORVANE_CLI_RELEASE_KEY_FILE_H

#include <optional>
#include <string>
#include <string_view>

#include "launcher/tools/ecdsa_p256_signer.h"

namespace cli {

inline constexpr char kPrivateKeyFileName[] = "release-key.private";
inline constexpr char kPublicKeyFileName[] = "release-key.public";

std::string PrivateKeyFileText(const launcher::P256KeyPair& key);

// The key pair of a private key file's contents (either line end), or none when they are not
// exactly its two lines.
std::optional<launcher::P256KeyPair> ParsePrivateKeyFile(std::string_view text);

}  // namespace cli

#endif
