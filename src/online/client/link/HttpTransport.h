#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "online/client/ClientSettings.h"
#include "online/client/link/Transport.h"

namespace tolvane::online {

/// Reaches a server over one kept connection.
class HttpTransport final : public Transport {
public:
    /// Throws `std::invalid_argument` unless the address is HTTPS, or HTTP on loopback.
    explicit HttpTransport(const ClientSettings& settings);

    Response Send(const Request& request, Deadline deadline) override;
    void GiveUpAt(Deadline deadline) override { giveUpAt = deadline; }

private:
    void Open();

    std::string address;
    bool loopback;
    std::string trustedCertificates;
    std::unique_ptr<void, void (*)(void*)> curl;
    std::atomic<Deadline> giveUpAt = Deadline::max();
};

}  // namespace tolvane::online
