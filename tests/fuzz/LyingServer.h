#pragma once

#include <functional>
#include <thread>

#include "online/service/Service.h"

namespace tolvane {

/// Serves a real service on loopback, but has each answer's body rewritten on its way out.
class LyingServer {
public:
    /// `lie` is called on the server's thread.
    LyingServer(online::Service& service, std::function<std::string(std::string body)> lie);
    ~LyingServer();

    std::string address;

private:
    void Answer(int line);

    online::Service& service;
    const std::function<std::string(std::string)> lie;
    const int listener;
    std::jthread thread;
};

}  // namespace tolvane
