#include "game/net/RequestSigning.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <array>
#include <random>

#include "BuildConfig.h"

namespace game {

namespace {

constexpr const char* HEX_LOWER = "0123456789abcdef";
constexpr const char* HEX_UPPER = "0123456789ABCDEF";

// Members whose values never reach a log line.
constexpr std::array<std::string_view, 7> SECRET_KEYS = {"auth_key",       "mauth_key", "fl_auth_key", "auth_token",
                                                         "purchase_token", "fcm_token", "sign"};

bool IsSecretKey(std::string_view key) {
    for (std::string_view secret : SECRET_KEYS)
        if (key == secret) return true;
    return false;
}

} // namespace

std::string RequestSigning::Signature(std::string_view json) {
    std::string text(json);
    text += GAME_SIGNING_SALT;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        out.push_back(HEX_LOWER[digest[i] >> 4]);
        out.push_back(HEX_LOWER[digest[i] & 0xF]);
    }
    return out;
}

std::string RequestSigning::Body(std::string_view json) {
    std::string body = Signature(json);
    body.append(json);
    return body;
}

std::string RequestSigning::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(HEX_UPPER[c >> 4]);
            out.push_back(HEX_UPPER[c & 0xF]);
        }
    }
    return out;
}

std::string RequestSigning::Rnd() {
    static std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<int> range(1, 2147483646);
    return std::to_string(range(engine));
}

void RequestSigning::Redact(foundation::fields::Json& json) {
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end();) {
            if (IsSecretKey(it.key())) {
                it = json.erase(it);
            } else {
                Redact(it.value());
                ++it;
            }
        }
    } else if (json.is_array()) {
        for (auto& element : json) Redact(element);
    }
}

std::string RequestSigning::RedactForLog(std::string_view text) {
    auto json = foundation::fields::Json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::string(text);
    Redact(json);
    return foundation::fields::DumpJson(json);
}

std::string RequestSigning::Zip(std::string_view text) {
    z_stream stream{};
    // 15 window bits + 16: a gzip header and trailer around the deflate stream.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    std::string out;
    std::array<char, 4096> buffer{};
    int rc = Z_OK;
    do {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        rc = deflate(&stream, Z_FINISH);
        out.append(buffer.data(), buffer.size() - stream.avail_out);
    } while (rc == Z_OK);
    deflateEnd(&stream);
    return rc == Z_STREAM_END ? out : std::string();
}

} // namespace game
