/*
 * Formats signed rating changes and builds the tween that counts a label from one rating to
 * another.
 */
#include "game/versus/RatingLabels.h"

#include "game/core/data/GameData.h"
#include "game/ui/common/Counting.h"

namespace tolvane {
namespace {
constexpr auto kCountTime = 1.7s;
}

std::string SignedText(std::int64_t change) {
    // A negative number brings its own minus sign.
    return Concat(change > 0 ? "+" : "", change);
}

Tween CountRating(const Component& owner, Ref<Text> label, int was, int now) {
    const Settings& settings = *GameData::init->settings;
    // Set at the call, before the tween counts. Equal ratings take the bad colour, as 1500 < 1500
    // is false.
    label->color = was < now ? settings.good : settings.bad;
    const auto show = [label](int rating) { label->Set(ToText(rating)); };
    return Sequence(&owner)
        .Append(TweenCount(&owner, was, now, kCountTime, show).Ease(Ease::Linear))
        .AppendCallback([label] { label->color = kWhite; });
}

}  // namespace tolvane
