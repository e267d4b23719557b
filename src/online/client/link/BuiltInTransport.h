#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "online/client/ClientSettings.h"
#include "online/client/link/Transport.h"
#include "online/service/Service.h"

namespace tolvane::online {

/// Runs the service in this process, starting it with the first request.
class BuiltInTransport final : public Transport {
public:
    BuiltInTransport(const ClientSettings& client, std::shared_ptr<ServiceClock> clock);

    Response Send(const Request& request, Deadline deadline) override;

private:
    std::filesystem::path databaseFile;
    ServiceSettings settings;
    std::optional<Service> service;
};

}  // namespace tolvane::online
