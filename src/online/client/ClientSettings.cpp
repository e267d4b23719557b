#include "online/client/ClientSettings.h"

#include "online/service/Secrets.h"

namespace tolvane::online {

std::string DeriveDeviceKey(std::string_view deviceIdentifier) {
    // Every account depends on this text: changing it locks all players out.
    return secrets::Digest("tolvane device key 1:" + std::string(deviceIdentifier));
}

std::string DeriveDevicePassword(std::string_view deviceIdentifier) {
    // Like the key, fixed for good once accounts depend on it.
    return secrets::Digest("tolvane device password 1:" + std::string(deviceIdentifier));
}

}  // namespace tolvane::online
