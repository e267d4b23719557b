#pragma once

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "online/service/Service.h"

namespace tolvane {

/// The service as the game knows it, on a database of its own and a clock that stands still.
struct ServiceRig {
    explicit ServiceRig(const std::filesystem::path& content)
        : service({.databaseUrl = "sqlite://" + (folder.Path() / "online.db").string(),
                   .documentsFolder = content / "documents",
                   .practiceBases = content / "practice/bases.yaml",
                   .clock = StandingClock(),
                   .seed = 1,
                   .passwordEffort = online::secrets::Effort::Least,
                   .log = [](const std::string& line) { ADD_FAILURE() << line; }}) {}

    static std::shared_ptr<online::ServiceClock> StandingClock() {
        using namespace std::chrono_literals;
        auto clock = std::make_shared<online::ServiceClock>(online::ServiceClock::Pace::Standing);
        clock->Set(std::chrono::sys_days(2030y / 1 / 1));
        return clock;
    }

    engine::TemporaryFolder folder;
    online::Service service;
};

}  // namespace tolvane
