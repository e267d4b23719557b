#pragma once

#include <functional>

#include "online/http/Lane.h"
#include "online/service/InFlight.h"
#include "online/service/Service.h"

namespace tolvane::online {

/// Decides where a request runs. The caller's thread, which serves many connections, takes only what needs no
/// wait; what waits for the database or a password hash goes to a lane, so that neither a slow disk, a busy
/// database nor a crowd of logins holds up the rest.
class Dispatcher {
public:
    explicit Dispatcher(Service& service);

    /// `reply` is called exactly once, at once or later on another thread.
    void Dispatch(Request request, const std::function<void(Response)>& reply);

private:
    Service& service;
    /// By token, so that a crowd of one session's writes is turned away before it takes a place in the lane.
    InFlight writesBySession;
    Lane reads;
    Lane writes;
    Lane passwordHashes;
    Lane newPasswordHashes;  ///< Apart, so that a crowd of new accounts cannot keep known players out.
};

}  // namespace tolvane::online
