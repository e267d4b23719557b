#pragma once

#include <string>
#include <string_view>

namespace tolvane::online::secrets {

enum class Effort {
    Full,  ///< About 0.1 s and 64 MiB a password.
    Least  ///< As little as Argon2id allows, for playtests.
};

/// Salted Argon2id, in a text that names its own parameters.
std::string HashPassword(std::string_view password, Effort effort);
bool PasswordMatches(std::string_view password, const std::string& hash);

/// BLAKE2b in hexadecimal, for secrets too long to guess: tokens and keys.
std::string Digest(std::string_view secret);
/// Takes the same time wherever the two differ.
bool Same(std::string_view first, std::string_view second);

/// 256 random bits in hexadecimal.
std::string NewToken();

}  // namespace tolvane::online::secrets
