#pragma once

#include <array>

#include "engine/base/Object.h"

namespace tolvane::engine {

/// Tells a wait to give up. The default is never cancelled.
class CancelToken {
public:
    CancelToken() = default;
    /// Cancelled when `life` ends.
    explicit CancelToken(ObjectId life) : lives{life} {}

    /// Cancelled when either is.
    static CancelToken Linked(const CancelToken& first, const CancelToken& second);

    bool IsCancelled() const;

private:
    std::array<ObjectId, 3> lives;
};

/// Hands out tokens and cancels them. Its destruction cancels them too.
class CancelSource {
public:
    CancelSource() = default;
    CancelSource(const CancelSource&) = delete;
    CancelSource& operator=(const CancelSource&) = delete;
    ~CancelSource() { Cancel(); }

    CancelToken Token() const { return CancelToken(life); }
    bool IsCancelled() const { return !life.IsAlive(); }
    /// Tokens handed out from now on are cancelled as well, until Renew.
    void Cancel() { life.End(); }

    /// Cancels the tokens handed out so far, and returns a fresh one.
    CancelToken Renew() {
        Cancel();
        life = ObjectId::Begin();
        return Token();
    }

private:
    ObjectId life = ObjectId::Begin();
};

}  // namespace tolvane::engine
