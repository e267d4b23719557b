#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tolvane::online {

inline constexpr std::size_t kMaxBodyBytes = std::size_t{256} * 1024;
inline constexpr char kHealthPath[] = "/health";
inline constexpr char kDocumentsPath[] = "/documents/";
inline constexpr char kApplicationHeader[] = "X-Tolvane-App";
inline constexpr std::string_view kBearerPrefix = "Bearer ";
inline constexpr int kStatusOk = 200;

/// What the service needs of an HTTP request; the built-in service is handed the same without a socket.
struct Request {
    std::string method = "POST";
    std::string path;
    std::string application;  ///< "ID:KEY".
    std::string token;
    std::string body;
    std::string peer;  ///< The sender's address, filled in by the listener.
};

struct Response {
    int status = kStatusOk;
    std::string body;
    std::string_view contentType = "application/json";
};

/// A kind of failure: its HTTP status and the code that names it on the wire.
struct Problem {
    int status;
    std::string_view code;
};

inline constexpr Problem kMalformed{400, "malformed"};
inline constexpr Problem kLoginFailed{401, "login_failed"};
inline constexpr Problem kTokenInvalid{401, "token_invalid"};
inline constexpr Problem kUnknownApplication{403, "unknown_application"};
inline constexpr Problem kForbidden{403, "forbidden"};
inline constexpr Problem kNotFound{404, "not_found"};
inline constexpr Problem kWrongMethod{405, "wrong_method"};
inline constexpr Problem kLoginTaken{409, "login_taken"};
inline constexpr Problem kTooLarge{413, "too_large"};
inline constexpr Problem kThrottled{429, "throttled"};
inline constexpr Problem kUnavailable{503, "unavailable"};

/// Thrown to turn a request down. The message goes to the caller, so it never quotes what they sent.
class Refusal : public std::runtime_error {
public:
    Refusal(Problem problem, const std::string& message) : std::runtime_error(message), problem(problem) {}

    Response ToResponse() const;

private:
    Problem problem;
};

}  // namespace tolvane::online
