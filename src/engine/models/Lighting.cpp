/*
 * Blends the light of the moment from the Lighting enabled last and the camera's z. Disabling that
 * one brings back the one enabled before it, and with none running the default day holds.
 */
#include "engine/models/Lighting.h"

#include "engine/models/Camera.h"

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

void Lighting::Stop::Describe(Fields& fields) {
    fields.Required("z", z);
    fields.Required("light", light);
}

void Lighting::Describe(Fields& fields) {
    fields.Required("light", light);
    fields.Optional("northward", northward);
}

Light Lighting::Current() {
    if (running.empty()) {
        return {};
    }
    Light light = *running.back()->light;
    const Ref<Camera> camera = Camera::Shown();
    const List<Stop>& stops = running.back()->northward;
    // A stop already passed has a share of 1 and replaces the colours so far, while one still
    // ahead has 0 and changes nothing. This needs the stops in order of z. The fog's range, like
    // the sun's direction, stays that of `light`.
    for (int i = 1; camera && i < stops.Count(); ++i) {
        const float share = InverseLerp(stops[i - 1].z, stops[i].z, camera->transform->Position().z);
        const Light& next = *stops[i].light;
        light.sun = Lerp(light.sun, next.sun, share);
        light.sky = Lerp(light.sky, next.sky, share);
        light.bounce = Lerp(light.bounce, next.bounce, share);
        light.fog = Lerp(light.fog, next.fog, share);
    }
    return light;
}

}  // namespace tolvane::engine
