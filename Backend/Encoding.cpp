#include "Encoding.h"

#include <cctype>
#include <cstdint>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <stdexcept>
#include <string_view>

namespace Backend {

namespace {

std::string hexText(const unsigned char *bytes, std::size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t index = 0; index < count; ++index) {
        text += digits[bytes[index] >> 4];
        text += digits[bytes[index] & 0x0F];
    }
    return text;
}

constexpr std::string_view base64urlAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

} // namespace

std::string randomBytes(std::size_t byteCount) {
    std::string bytes(byteCount, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()),
                   static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("No random bytes");
    }
    return bytes;
}

std::string randomHex(std::size_t byteCount) {
    const std::string bytes = randomBytes(byteCount);
    return hexText(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
}

std::string uuid() {
    std::string text = randomHex(16);
    for (char &c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text.substr(0, 8) + "-" + text.substr(8, 4) + "-" + text.substr(12, 4) + "-" +
           text.substr(16, 4) + "-" + text.substr(20);
}

std::string sha256(const std::string &text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("No digest");
    }
    return hexText(digest, length);
}

std::string hmacSha256(const std::string &key, const std::string &text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char *>(text.data()), text.size(), digest,
             &length) == nullptr) {
        throw std::runtime_error("No HMAC");
    }
    return std::string(reinterpret_cast<const char *>(digest), length);
}

std::string base64url(const std::string &bytes) {
    std::string text;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (unsigned char byte : bytes) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text += base64urlAlphabet[(buffer >> bits) & 0x3F];
        }
    }
    if (bits > 0) {
        text += base64urlAlphabet[(buffer << (6 - bits)) & 0x3F];
    }
    return text;
}

std::optional<std::string> fromBase64url(const std::string &text) {
    std::string bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        const std::size_t value = base64urlAlphabet.find(c);
        if (value == std::string_view::npos) {
            return std::nullopt;
        }
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return bytes;
}

} // namespace Backend
