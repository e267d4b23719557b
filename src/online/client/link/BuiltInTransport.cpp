/*
 * Answers requests by calling a service object inside this process, which is created on the first
 * one and then kept for the rest.
 */
#include "online/client/link/BuiltInTransport.h"

namespace tolvane::online {

BuiltInTransport::BuiltInTransport(const ClientSettings& client, std::shared_ptr<ServiceClock> clock)
    : databaseFile(client.databaseFile),
      settings{.databaseUrl = "sqlite://" + databaseFile.string(),
               .documentsFolder = client.documentsFolder,
               .practiceBases = client.practiceBases,
               .clock = std::move(clock)} {
    if (client.lockstep) {
        settings.seed = client.lockstep->seed;
        settings.passwordEffort = secrets::Effort::Least;
    }
}

Response BuiltInTransport::Send(const Request& request, Deadline /*deadline*/) {
    if (!service) {
        if (databaseFile.has_parent_path()) {
            std::filesystem::create_directories(databaseFile.parent_path());
        }
        // If the service fails to start, the exception leaves `service` empty, so the next request
        // tries again.
        service.emplace(settings);
    }
    return service->Handle(request);
}

}  // namespace tolvane::online
