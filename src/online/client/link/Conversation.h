#pragma once

#include <optional>
#include <string>

#include "online/client/ClientSettings.h"
#include "online/client/link/Transport.h"
#include "online/protocol/Messages.h"

namespace tolvane::online {

/// Asks for a document by name; the one request that is not JSON.
struct DocumentRequest {
    using Reply = std::string;

    std::string name;
};

/// The client's side of the protocol, one waiting call at a time. It holds the token, and logs in again when
/// that has expired. A call that fails throws, with a text fit for the log.
class Conversation {
public:
    Conversation(Transport& transport, const ClientSettings& settings);

    template <class Message>
    typename Message::Reply Call(const Message& message, Deadline deadline) {
        return Decode<typename Message::Reply>(
            Send({.path = Message::kPath, .body = Encode(message)}, deadline));
    }

    SessionReply<Hashtable> Call(RegisterRequest message, Deadline deadline) {
        return Enter(message, deadline);
    }
    SessionReply<Hashtable> Call(LoginRequest message, Deadline deadline) { return Enter(message, deadline); }
    std::string Call(const DocumentRequest& message, Deadline deadline);

    /// False too once the service has stopped accepting the credentials.
    bool IsLoggedIn() const { return credentials.has_value(); }

private:
    template <class Message>
    SessionReply<Hashtable> Enter(Message& message, Deadline deadline) {
        message.credentials.deviceKey = deviceKey;
        auto session = Call<Message>(message, deadline);
        credentials = message.credentials;
        token = session.token;
        return session;
    }

    std::string Send(Request request, Deadline deadline);
    void RenewToken(Deadline deadline);

    Transport& transport;
    const std::string application;
    const std::string deviceKey;
    std::optional<Credentials> credentials;
    std::string token;
};

}  // namespace tolvane::online
