#include "engine/audio/AudioClip.h"

namespace tolvane::engine {
namespace {

const RegisterAssets<AudioClip> registered;

}  // namespace

void AudioClip::Describe(Fields& fields) {
    recipe.Describe(fields);
    fields.Optional("pitchSpread", pitchSpread);
    fields.Check(pitchSpread >= 0.0f && pitchSpread < 1.0f, "pitchSpread is from 0 to below 1");
}

}  // namespace tolvane::engine
