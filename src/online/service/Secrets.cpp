/*
 * Wraps libsodium for the service's passwords, tokens and keys. Passwords get a slow salted hash,
 * tokens and device keys a fast digest that can be looked up or compared. Functions that hash or
 * draw random bytes call `Prepare` first.
 */
#include "online/service/Secrets.h"

#include <array>
#include <stdexcept>

#include <sodium.h>

namespace tolvane::online::secrets {
namespace {

using Bits256 = std::array<unsigned char, 32>;

// The static runs `sodium_init` once, even when several threads arrive together; after a failure
// every call throws.
void Prepare() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw std::runtime_error("libsodium did not start");
    }
}

std::string ToHex(const Bits256& bytes) {
    // Two digits a byte and the closing zero that `sodium_bin2hex` writes: 65 characters for a
    // text of 64.
    std::array<char, 2 * sizeof(Bits256) + 1> text{};
    return sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
}

}  // namespace

std::string HashPassword(std::string_view password, Effort effort) {
    Prepare();
    const bool full = effort == Effort::Full;
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str_alg(hash.data(), password.data(), password.size(),
                              full ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN,
                              full ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("no memory to hash a password");
    }
    // The text ends at its first zero byte, so the unused rest of the array is left out.
    return hash.data();
}

// The hash carries its salt and parameters, so hashes made with either effort can be checked here.
bool PasswordMatches(std::string_view password, const std::string& hash) {
    Prepare();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string Digest(std::string_view secret) {
    Prepare();
    Bits256 digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(secret.data()),
                       secret.size(), nullptr, 0);
    return ToHex(digest);
}

bool Same(std::string_view first, std::string_view second) {
    // `sodium_memcmp` takes one length for both, so the sizes must be equal before it runs.
    return first.size() == second.size() && sodium_memcmp(first.data(), second.data(), first.size()) == 0;
}

std::string NewToken() {
    Prepare();
    Bits256 bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return ToHex(bytes);
}

}  // namespace tolvane::online::secrets
