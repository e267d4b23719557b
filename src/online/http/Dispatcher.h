#pragma once

#include <functional>

#include "online/http/Lane.h"
#include "online/service/Service.h"

namespace tolvane::online {

/// Decides where a request runs: a read on the caller's thread, anything slower in a lane, so that neither a
/// slow disk nor a crowd of logins holds up the rest.
class Dispatcher {
public:
    explicit Dispatcher(Service& service);

    /// `reply` is called exactly once, at once or later on another thread.
    void Dispatch(Request request, const std::function<void(Response)>& reply);

private:
    Service& service;
    Lane writes;
    Lane passwordHashes;
    Lane newPasswordHashes;  ///< Apart, so that a crowd of new accounts cannot keep known players out.
};

}  // namespace tolvane::online
