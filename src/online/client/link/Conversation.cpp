/*
 * Sends requests with the application's credentials and the current token, and turns any answer
 * but success into an exception. If the service rejects the token while a login is held, it logs
 * in again and repeats the request once, all within the caller's deadline. Token and credentials
 * last from one call to the next, so calls must not overlap.
 */
#include "online/client/link/Conversation.h"

#include <stdexcept>

namespace tolvane::online {
namespace {

/// Also makes sense of an answer that is not the service's, such as a proxy's error page.
ErrorReply ErrorOf(const Response& response) {
    try {
        return Decode<ErrorReply>(response.body);
    } catch (const Refusal&) {
        return {.message = "The server answered with status " + std::to_string(response.status)};
    }
}

bool Is(const Response& response, Problem problem) {
    return response.status == problem.status && ErrorOf(response).error == problem.code;
}

std::string BodyOf(Response response) {
    if (response.status != kStatusOk) {
        throw std::runtime_error(ErrorOf(response).message);
    }
    return std::move(response.body);
}

}  // namespace

Conversation::Conversation(Transport& transport, const ClientSettings& settings)
    : transport(transport),
      application(settings.applicationId + ':' + settings.applicationKey),
      deviceKey(settings.deviceKey) {}

std::string Conversation::Call(const DocumentRequest& message, Deadline deadline) {
    return Send({.method = "GET", .path = kDocumentsPath + message.name}, deadline);
}

std::string Conversation::Send(Request request, Deadline deadline) {
    request.application = application;
    request.token = token;
    Response response = transport.Send(request, deadline);
    // The repeated request is not checked for this again: a second rejection is thrown by
    // `BodyOf`, so there is no loop.
    if (credentials && Is(response, kTokenInvalid)) {
        RenewToken(deadline);
        request.token = token;
        response = transport.Send(request, deadline);
    }
    return BodyOf(std::move(response));
}

void Conversation::RenewToken(Deadline deadline) {
    const Request login{
        .path = LoginRequest::kPath, .application = application, .body = Encode(LoginRequest{*credentials})};
    Response response = transport.Send(login, deadline);
    // A refused login forgets the credentials, so later calls do not repeat it. After any other
    // failure they stay, and the next rejected token leads to another try. `BodyOf` throws in both
    // cases.
    if (Is(response, kLoginFailed)) {
        credentials.reset();
    }
    token = Decode<LoginRequest::Reply>(BodyOf(std::move(response))).token;
}

}  // namespace tolvane::online
