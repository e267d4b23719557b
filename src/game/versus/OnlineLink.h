#pragma once

#include "engine/platform/Files.h"
#include "game/Game.h"
#include "online/client/OnlineClient.h"

namespace tolvane {

/// The system that holds the game's one online client, and delivers its answers at the start of each frame.
class OnlineLink final : public Object {
public:
    /// With no address the service runs in this process, on a database in the profile. Throws
    /// std::invalid_argument for an address that the client will not talk to.
    explicit OnlineLink(const std::string& address = "");

    static online::OnlineClient& Client() { return Runtime::Use<OnlineLink>().client; }

private:
    /// Holds the database while there is no profile.
    std::optional<TemporaryFolder> scratch;
    online::OnlineClient client;
};

}  // namespace tolvane
