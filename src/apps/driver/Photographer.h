#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/scene/Runtime.h"

namespace tolvane {

/// Takes a playtest's pictures. Until the first one it needs no graphics driver.
class Photographer final : public engine::Object {
public:
    /// With no `album` folder it takes only the pictures that Shoot is asked for.
    explicit Photographer(std::filesystem::path album);
    ~Photographer() override;

    void Shoot(const std::filesystem::path& file);
    void AddToAlbum(std::string_view name);
    /// After each frame: adds a new scene to the album once it has settled, and a battle every few seconds.
    void Watch();

private:
    struct Equipment;

    const std::filesystem::path album;
    std::unique_ptr<Equipment> equipment;
    int albumSize = 0;
    std::optional<double> nextShot;  ///< By the real clock.
};

}  // namespace tolvane
