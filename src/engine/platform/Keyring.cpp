/*
 * Reads and writes one secret through libsecret's blocking calls. An empty `profile` picks the
 * device's schema and attribute, any other the account's; Load and Store must pick alike, or a
 * stored secret would not be found again. Both make their call with a Call, which turns a stop
 * request into a cancelled GCancellable.
 */
#include "engine/platform/Keyring.h"

#include <functional>
#include <memory>

#include <libsecret/secret.h>

namespace tolvane::engine {
namespace {

constexpr const char* kProfileAttribute = "profile";
const SecretSchema kSchema{
    "game.tolvane.Credentials", SECRET_SCHEMA_NONE, {{kProfileAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING}}};
constexpr const char* kKindAttribute = "kind";
constexpr const char* kDeviceKind = "device secret";
const SecretSchema kDeviceSchema{
    "game.tolvane.Device", SECRET_SCHEMA_NONE, {{kKindAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING}}};

/// What every call to the keyring takes: a way to cancel it, and a place for its error.
struct Call {
    // If the stop was already asked for, the callback runs within this constructor, so
    // `cancellable` must be declared before `onGiveUp`. At the end the callback is unregistered
    // first, and only then is the object it uses released.
    explicit Call(const std::stop_token& giveUp)
        : onGiveUp(giveUp, [this] { g_cancellable_cancel(cancellable.get()); }) {}
    ~Call() { g_clear_error(&error); }

    std::unique_ptr<GCancellable, void (*)(gpointer)> cancellable{g_cancellable_new(), g_object_unref};
    std::stop_callback<std::function<void()>> onGiveUp;
    GError* error = nullptr;
};

}  // namespace

Keyring Keyring::ForDevice(std::stop_token giveUp) {
    return Keyring("", std::move(giveUp));
}

std::optional<std::string> Keyring::Load() const {
    Call call(giveUp);
    const bool device = profile.empty();
    const std::unique_ptr<gchar, void (*)(gchar*)> secret(
        secret_password_lookup_sync(device ? &kDeviceSchema : &kSchema, call.cancellable.get(), &call.error,
                                    device ? kKindAttribute : kProfileAttribute,
                                    device ? kDeviceKind : profile.c_str(), nullptr),
        secret_password_free);
    // The lookup gives null both for no entry and for a failure, a cancelled call included; only
    // the error tells them apart.
    if (call.error) {
        return std::nullopt;
    }
    return secret ? secret.get() : "";
}

bool Keyring::Store(const std::string& secret) const {
    Call call(giveUp);
    if (profile.empty()) {
        return secret_password_store_sync(&kDeviceSchema, SECRET_COLLECTION_DEFAULT, "Tolvane device",
                                          secret.c_str(), call.cancellable.get(), &call.error, kKindAttribute,
                                          kDeviceKind, nullptr);
    }
    // libsecret replaces an entry that has the same attributes, so storing again does not add a
    // second one.
    return secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, "Tolvane account", secret.c_str(),
                                      call.cancellable.get(), &call.error, kProfileAttribute, profile.c_str(),
                                      nullptr);
}

}  // namespace tolvane::engine
