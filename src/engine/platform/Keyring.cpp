#include "engine/platform/Keyring.h"

#include <functional>
#include <memory>

#include <libsecret/secret.h>

namespace tolvane::engine {
namespace {

constexpr const char* kProfileAttribute = "profile";
const SecretSchema kSchema{
    "game.tolvane.Credentials", SECRET_SCHEMA_NONE, {{kProfileAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING}}};

/// What every call to the keyring takes: a way to cancel it, and a place for its error.
struct Call {
    explicit Call(const std::stop_token& giveUp)
        : onGiveUp(giveUp, [this] { g_cancellable_cancel(cancellable.get()); }) {}
    ~Call() { g_clear_error(&error); }

    std::unique_ptr<GCancellable, void (*)(gpointer)> cancellable{g_cancellable_new(), g_object_unref};
    std::stop_callback<std::function<void()>> onGiveUp;
    GError* error = nullptr;
};

}  // namespace

std::optional<std::string> Keyring::Load() const {
    Call call(giveUp);
    const std::unique_ptr<gchar, void (*)(gchar*)> secret(
        secret_password_lookup_sync(&kSchema, call.cancellable.get(), &call.error, kProfileAttribute,
                                    profile.c_str(), nullptr),
        secret_password_free);
    if (call.error) {
        return std::nullopt;
    }
    return secret ? secret.get() : "";
}

bool Keyring::Store(const std::string& secret) const {
    Call call(giveUp);
    return secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, "Tolvane account", secret.c_str(),
                                      call.cancellable.get(), &call.error, kProfileAttribute, profile.c_str(),
                                      nullptr);
}

}  // namespace tolvane::engine
