/*
 * Reads the practice bases from a YAML file and writes each one's versus data as JSON.
 * `LoadPracticeBases` parses the file and hands the tree down through `ReadBases` and `ReadBase`
 * to the readers of single values. Each of them checks its node with `Expect`, which throws the
 * YAML library's own exception with the node's position. Mistakes of syntax and of content
 * therefore reach one handler, which turns them into a message with file and line.
 */
#include "online/service/PracticeBases.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "online/service/MatchResult.h"

namespace tolvane::online {
namespace {

constexpr std::size_t kEquipmentSlots = 10;
constexpr std::size_t kSkills = 10;
constexpr int kEmptySlot = -1;
constexpr int kMaxId = 999;
// The main building's id is this plus the base's level, so ids from here on are not accepted for
// the other buildings.
constexpr int kMainBuildingOfLevelZero = 100;
constexpr int kMaxBaseLevel = 99;
constexpr std::array kMainBuildingPosition{0.0f, 0.4f, -15.0f};
constexpr float kPlacedHeight = 0.5f;  // Where the base editor puts what the player drags.
constexpr float kMaxDistance = 100;
constexpr float kFullTurn = 360;

void Expect(bool holds, const YAML::Node& where, const std::string& complaint) {
    if (!holds) {
        throw YAML::Exception(where.Mark(), complaint);
    }
}

template <class Number>
Number ReadNumber(const YAML::Node& node, Number lowest, Number highest) {
    Number number{};
    // The range is looked at only after a successful decode, so text that is no number gets the
    // same complaint as a number out of range.
    const bool valid = YAML::convert<Number>::decode(node, number) && number >= lowest && number <= highest;
    Expect(valid, node,
           fmt::format("expected a {} from {} to {}", std::is_integral_v<Number> ? "whole number" : "number",
                       lowest, highest));
    return number;
}

// `missing` is a copy that serves as a checklist. Each key found is struck off, so a second
// "rating" finds nothing to strike and is refused like an unknown key, and what is left at the end
// is reported as missing.
void ExpectExactKeys(const YAML::Node& node, std::set<std::string> missing) {
    Expect(node.IsMap(), node, "expected a base");
    for (const auto& entry : node) {
        const std::string& key = entry.first.Scalar();
        Expect(missing.erase(key) == 1, entry.first, "unknown or repeated key '" + key + "'");
    }
    Expect(missing.empty(), node, fmt::format("missing key '{}'", fmt::join(missing, "', '")));
}

std::vector<int> ReadEquipment(const YAML::Node& node) {
    Expect(node.IsSequence() && node.size() >= 1 && node.size() <= kEquipmentSlots, node,
           fmt::format("expected a list of 1 to {} item ids", kEquipmentSlots));
    std::vector<int> equipment;
    for (const auto& item : node) {
        // The first slot must hold an item; later ones may be -1, for empty.
        equipment.push_back(ReadNumber(item, equipment.empty() ? 0 : kEmptySlot, kMaxId));
    }
    // Short lists are filled up: [4, 7] becomes 4, 7 and eight times -1.
    equipment.resize(kEquipmentSlots, kEmptySlot);
    return equipment;
}

PracticeBase::Building ReadBuilding(const YAML::Node& node) {
    Expect(node.IsSequence() && (node.size() == 3 || node.size() == 4), node,
           "expected [id, x, z] or [id, x, z, yaw]");
    // The file gives x and z only; the height is the same for every building read here.
    const auto coordinate = [&](int index) { return ReadNumber(node[index], -kMaxDistance, kMaxDistance); };
    return {.id = ReadNumber(node[0], 0, kMainBuildingOfLevelZero - 1),
            .position = {coordinate(1), kPlacedHeight, coordinate(2)},
            .yawDegrees = node.size() == 4 ? ReadNumber(node[3], 0.0f, kFullTurn) : 0.0f};
}

PracticeBase ReadBase(const YAML::Node& node) {
    // Comes first, so that the lookups below find every key they ask for.
    ExpectExactKeys(node, {"nickname", "rating", "avatar", "equipment", "level", "buildings"});
    Expect(!node["nickname"].Scalar().empty(), node["nickname"], "expected a nickname");
    Expect(node["buildings"].IsSequence(), node["buildings"], "expected a list of buildings");

    PracticeBase base{.nickname = node["nickname"].Scalar(),
                      .rating = ReadNumber<int>(node["rating"], 0, kMaxRating),
                      .avatar = ReadNumber(node["avatar"], 0, kMaxId),
                      .equipment = ReadEquipment(node["equipment"])};
    // The main building is not listed in the file but derived from the level, and goes first:
    // level 7 gives id 107.
    base.buildings.push_back({.id = kMainBuildingOfLevelZero + ReadNumber(node["level"], 1, kMaxBaseLevel),
                              .position = kMainBuildingPosition});
    for (const auto& building : node["buildings"]) {
        base.buildings.push_back(ReadBuilding(building));
    }
    return base;
}

std::vector<PracticeBase> ReadBases(const YAML::Node& root) {
    Expect(root.IsSequence(), root, "expected a list of bases");
    std::vector<PracticeBase> bases;
    std::set<std::string> nicknames;
    for (const auto& node : root) {
        bases.push_back(ReadBase(node));
        Expect(nicknames.insert(bases.back().nickname).second, node, "another base has this nickname");
    }
    return bases;
}

}  // namespace

std::string PracticeBase::PlayerData() const {
    std::vector<std::string> placed;
    placed.reserve(buildings.size());
    for (const auto& [id, position, yaw] : buildings) {
        // Doubled braces are how fmt writes a single one, so `{{"bID":{}` comes out as
        // `{"bID":12`.
        placed.push_back(
            fmt::format(R"({{"bID":{},"bPos":{{"x":{},"y":{},"z":{}}},"bRot":{{"x":0,"y":{},"z":0}}}})", id,
                        position[0], position[1], position[2], yaw));
    }
    // A practice base has no skills of its own: ten zeros.
    const std::array<int, kSkills> skills{};
    return fmt::format(R"({{"eI":[{}],"pS":[{}],"pB":[{}]}})", fmt::join(equipment, ","),
                       fmt::join(skills, ","), fmt::join(placed, ","));
}

std::vector<PracticeBase> LoadPracticeBases(const std::filesystem::path& file) {
    try {
        return ReadBases(YAML::LoadFile(file.string()));
    } catch (const YAML::BadFile&) {
        throw std::runtime_error(file.string() + ": cannot be read");
    } catch (const YAML::Exception& error) {
        // The library counts lines from 0, editors from 1.
        throw std::runtime_error(fmt::format("{}:{}: {}", file.string(), error.mark.line + 1, error.msg));
    }
}

}  // namespace tolvane::online
