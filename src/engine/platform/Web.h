#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "engine/flow/Cancellation.h"
#include "engine/flow/Workers.h"

namespace tolvane::engine {

/// An http or https address with a host, and no blank or control character.
bool IsWebAddress(std::string_view address);

/// Fetches small documents in the background.
class Web {
public:
    /// Gets the body, or none for any failure: an error status, no answer in time, or too large a document.
    using Callback = std::function<void(std::optional<std::string>)>;

    static constexpr std::size_t kLargestBody = 1 << 20;
    static constexpr std::chrono::seconds kLongestWait{15};

    explicit Web(bool lockstep) : workers(lockstep) {}
    ~Web();

    /// `done` is called at the start of a later frame, unless `token` is cancelled or `owner` gone by then.
    void Get(const Object* owner, std::string address, CancelToken token, Callback done);

    /// Breaks off what nobody waits for any more, and hands over what has arrived.
    void Update();

private:
    struct Download {
        CancelToken wanted;
        std::weak_ptr<std::stop_source> stop;  ///< Expires when the download is over.
    };

    Workers workers;
    std::vector<Download> downloads;
};

}  // namespace tolvane::engine
