#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Backend {

// Random bytes from OpenSSL; throws when it has none.
std::string randomBytes(std::size_t byteCount);
// `byteCount` random bytes as lowercase hexadecimal text: the server's ids, codes and sessions.
std::string randomHex(std::size_t byteCount);
// An uppercase UUID of random bytes.
std::string uuid();
// The SHA-256 digest of `text` as lowercase hexadecimal text.
std::string sha256(const std::string &text);
// The raw HMAC-SHA256 of `text` under `key`.
std::string hmacSha256(const std::string &key, const std::string &text);
// Base64url without padding, and back; none when `text` holds a character outside the alphabet.
std::string base64url(const std::string &bytes);
std::optional<std::string> fromBase64url(const std::string &text);

} // namespace Backend
