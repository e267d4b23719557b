#include "engine/models/Lighting.h"

namespace tolvane::engine {

namespace {
const RegisterComponents<Lighting> registered;
const RegisterAssets<Light> registeredLights;
}  // namespace

void Light::Describe(Fields& fields) {
    fields.Optional("toSun", toSun);
    fields.Check(toSun.y > 0.0f, "the sun is above the horizon");
    fields.Optional("sun", sun);
    fields.Optional("sky", sky);
    fields.Optional("bounce", bounce);
    fields.Optional("fog", fog);
    fields.Optional("fogRange", fogRange);
    fields.Check(fogRange.x < fogRange.y, "fog begins before it is complete");
}

const Light& Lighting::Current() {
    static const Light sunnyDay;
    return running.empty() ? sunnyDay : *running.back()->light;
}

}  // namespace tolvane::engine
