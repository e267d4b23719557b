#pragma once

#include <array>
#include <span>

#include "engine/models/Model.h"
#include "game/Game.h"

namespace tolvane {

/// Gives a soldier his looks, by showing one alternative of each part.
class ModelCombiner final : public Component {
public:
    enum class CharacterType { Player, NPC, Enemy, Doll };

    static constexpr int kPartCount = 6;
    /// For the head, body, legs and three extras, the alternative that is shown; -1 is none.
    using Parts = std::array<int, kPartCount>;

    void Describe(Fields& fields) override;

    /// `preset` is the height in percent, followed by the Parts.
    void SetData(std::span<const int> preset);
    /// The player keeps his looks.
    void GenerateRandom();
    /// What GenerateRandom chose.
    const Parts& GetData() const { return parts; }

    CharacterType characterType = CharacterType::Enemy;

private:
    using Alternatives = List<Ref<Model>>;

    std::array<const Alternatives*, kPartCount> Sets() const;
    void Show(const Parts& chosen);

    Alternatives heads;
    Alternatives bodys;
    Alternatives legs;
    Alternatives extra;
    Alternatives extra1;
    Alternatives extra2;
    Parts parts{};
};

}  // namespace tolvane
