/*
 * Puts together the programs that draw the world from shared pieces of GLSL, with defines choosing
 * what each piece contains. The vertex shader works out two colours for a point, one in the sun
 * and one in shade, and the pixel mixes them by the shadow map and multiplies in its paint.
 * Texture units are set once, when a program is made. Everything that depends on the camera, the
 * light or the time goes through SetFrame, which has to run before the programs draw a new view.
 */
#include "engine/render/WorldShaders.h"

#include "engine/base/Strings.h"
#include "engine/models/Batch.h"

namespace tolvane::engine {

namespace {

// Colours are squared to be lit and rooted to be shown. The root of a product is the product of the roots, so
// the pixel only has to multiply its paint by what the vertices worked out.
constexpr std::string_view kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aNormalAndGloss;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aGlowLayerAdditive;
layout(location = 4) in vec2 aUv;
uniform mat4 uViewMatrix, uSunMatrix;
uniform vec3 uEye, uToSun;
uniform vec4 uSun, uSky, uBounce, uFog, uMapArea;
uniform vec2 uFogRange;
out vec3 vLit, vShaded, vSunPosition;
#if defined(TEXTURED) || defined(GROUND)
out vec4 vUv;
out vec4 vExtra;
out float vHeight;
#endif

const float kShadowNormalOffset = 0.08;
const float kShadowBias = 0.0006;

void main() {
    gl_Position = uViewMatrix * vec4(aPosition, 1.0);
    vec3 normal = aNormalAndGloss.xyz;
    float glow = aGlowLayerAdditive.x;
    vec3 toEye = uEye - aPosition;
    float fog = clamp((length(toEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) * (1.0 - glow);
    toEye = normalize(toEye);

    float edge = 1.0 - clamp(dot(normal, toEye), 0.0, 1.0);
    vec3 ambient = mix(uBounce.rgb, uSky.rgb, normal.y * 0.5 + 0.5) + uSky.rgb * (0.4 * edge * edge * edge);
    vec3 sun = uSun.rgb * clamp(dot(normal, uToSun) * 1.08 + 0.04, 0.0, 1.0);
    float highlight = aNormalAndGloss.w * pow(max(dot(normal, normalize(uToSun + toEye)), 0.0), 14.0);
    vLit = aColor.rgb * mix(sqrt(ambient + sun), vec3(1.0), glow) + uSun.rgb * (0.4 * highlight);
    vShaded = aColor.rgb * mix(sqrt(ambient), vec3(1.0), glow);
    vSunPosition = (uSunMatrix * vec4(aPosition + normal * kShadowNormalOffset, 1.0)).xyz * 0.5 + 0.5;
    vSunPosition.z = min(vSunPosition.z, 1.0) - kShadowBias;

#if defined(GROUND)
    vUv = vec4((aPosition.xz - uMapArea.xy) / uMapArea.zw, aPosition.xz / 24.0);
    vExtra = vec4(aUv, fog, normal.y);
    vHeight = aPosition.y;
#elif defined(TEXTURED)
    vUv = vec4(aUv.x, 1.0 - aUv.y, aGlowLayerAdditive.y * 255.0, 0.0);
    vExtra = vec4(aColor.a, 1.0 - aGlowLayerAdditive.z, fog, 0.0);
#else
    vLit = mix(vLit, uFog.rgb, fog);
    vShaded = mix(vShaded, uFog.rgb, fog);
#endif
}
)";

// Stands before each of the lit mains, which take oColor, uFog and Light() from here. The shadow
// lookup gives the share of sun that arrives: with 0.4 in shade and 0.8 in the sun, a share of
// 0.25 gives 0.5. The vertex shader holds the depth just under 1, so a point beyond the far end of
// the sun's view still counts as lit where the map is clear.
constexpr std::string_view kLitFragment = R"(
in vec3 vLit, vShaded, vSunPosition;
uniform sampler2DShadow uShadows;
uniform vec4 uFog;
out vec4 oColor;

vec3 Light() {
#ifdef SHADOWS
    return mix(vShaded, vLit, texture(uShadows, vSunPosition));
#else
    return vLit;
#endif
}
)";

// The vertex shader has already mixed the fog into both colours, which it does only without
// TEXTURED and GROUND. The other opaque mains mix it in after the paint, or the paint would tint
// the fog.
constexpr std::string_view kPlainMain = R"(
void main() {
    oColor = vec4(Light(), 1.0);
}
)";

// The layers are premultiplied, and so is what comes out.
constexpr std::string_view kTexturedMain = R"(
in vec4 vUv, vExtra;
uniform sampler2DArray uPicture;

void main() {
    vec4 picture = texture(uPicture, vUv.xyz);
#ifdef BLENDED
    oColor = vec4(picture.rgb * vLit, picture.a * vExtra.y) * vExtra.x;
#else
    oColor = vec4(mix(picture.rgb * Light(), uFog.rgb, vExtra.z), 1.0);
#endif
}
)";

// The map holds distances, not colours, so edges stay crisp however coarse it is. See GroundPainter.
constexpr std::string_view kGroundMain = R"(
in vec4 vUv, vExtra;
in float vHeight;
uniform sampler2D uPicture, uGrain;
uniform vec4 uGrassDark, uGrassLight, uDirtDark, uDirtLight, uRockDark, uRockLight, uBank, uDeep, uShallow;
uniform float uMapReach, uPaving, uSeconds, uFlow;

const vec3 kPatchShade = vec3(0.42, 0.33, 0.26);
const vec3 kFirelight = vec3(0.9, 0.22, -0.3);

float Inside(float distance) {
    return clamp(0.5 - distance * 14.0, 0.0, 1.0);
}

void main() {
    vec4 map = texture(uPicture, vUv.xy);
    vec4 grain = texture(uGrain, vUv.zw);
    float wobble = grain.r - 0.5;
    vec2 edges = (map.rg * 2.0 - 1.0) * uMapReach;
    float path = edges.x + wobble * 0.6;
    float shore = edges.y + wobble * 0.3;

    vec3 grass = mix(uGrassDark.rgb, uGrassLight.rgb, clamp(map.a + wobble * 0.3 + (grain.g - 0.5) * 0.7, 0.0, 1.0));
    grass *= 0.88 + 0.12 * clamp(min(path, shore - 0.9) * 3.0, 0.0, 1.0);
    float rut = clamp(1.6 - abs(edges.x + 1.25) * 6.0, 0.0, 1.0) * map.a;
    vec3 dirt = mix(uDirtDark.rgb, uDirtLight.rgb, clamp(-path * 0.9, 0.0, 0.75) + wobble * 0.35 - rut * 0.4);
    dirt *= mix(0.94 + 0.12 * grain.a, 0.45 + 0.7 * grain.b, uPaving);
    vec3 paint = mix(grass, dirt, Inside(path));
    vec3 rock = mix(uRockDark.rgb, uRockLight.rgb, smoothstep(0.0, 0.9, fract(vHeight * 0.9 + wobble * 0.7)));
    paint = mix(paint, rock, Inside((vExtra.w - 0.78) * 2.0 + wobble * 0.3));
    paint = mix(paint, uBank.rgb * (0.78 + 0.25 * clamp(shore * 1.8, 0.0, 1.0)), Inside(shore - 0.9));

#ifdef WATER
    vec2 stream = vec2(vExtra.x - uSeconds * uFlow, vExtra.y);
    float ripple = texture(uGrain, stream * vec2(0.028, 0.13)).r;
    vec3 water = mix(uShallow.rgb, uDeep.rgb, smoothstep(0.0, 1.0, -shore * 0.7 + (ripple - 0.5) * 0.6));
    float lap = 0.2 + 0.07 * sin(stream.x * 1.7 + uSeconds * 2.0);
    float foam = max(1.0 - Inside(shore + lap), 0.5 * Inside((0.745 - ripple) * 2.5));
    paint = mix(paint, mix(water, vec3(0.95, 1.0, 1.0), foam) * vec3(0.92, 0.96, 1.06), Inside(shore));
#endif

    float patchLight = map.b * 2.0 - 1.0;
    vec3 light = Light() * (1.0 + min(patchLight, 0.0) * kPatchShade) + max(patchLight, 0.0) * kFirelight;
    oColor = vec4(mix(paint * light, uFog.rgb, vExtra.z), 1.0);
}
)";

// Reads only the position, at the same location as in the lit programs, so it draws the same
// geometry from MakeBatchGeometry. The shadow maps pass the sun's view as uViewMatrix.
constexpr std::string_view kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewMatrix;

void main() {
    gl_Position = uViewMatrix * vec4(aPosition, 1.0);
}
)";

// The positions are in clip space already. One triangle from -1 to 3 on both axes covers the whole
// target, and what sticks out past 1 is cut off.
constexpr std::string_view kScreenVertex = R"(
layout(location = 0) in vec2 aPosition;

void main() {
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// Blurs along an edge and not across it. Unfiltered fetches cost a fraction of filtered ones in software.
constexpr std::string_view kSmoothingFragment = R"(
uniform sampler2D uPicture;
out vec4 oColor;

const vec3 kBrightness = vec3(0.3, 0.55, 0.15);

void main() {
    ivec2 here = ivec2(gl_FragCoord.xy);
    ivec2 before = max(here - 1, 0);
    ivec2 after = min(here + 1, textureSize(uPicture, 0) - 1);
    vec3 middle = texelFetch(uPicture, here, 0).rgb;
    vec3 left = texelFetch(uPicture, ivec2(before.x, here.y), 0).rgb;
    vec3 right = texelFetch(uPicture, ivec2(after.x, here.y), 0).rgb;
    vec3 below = texelFetch(uPicture, ivec2(here.x, before.y), 0).rgb;
    vec3 above = texelFetch(uPicture, ivec2(here.x, after.y), 0).rgb;
    vec2 along = abs(vec2(dot(above - below, kBrightness), dot(right - left, kBrightness)));
    vec2 share = along * (0.31 / (along.x + along.y + 0.04));
    oColor = vec4(middle + (left + right - 2.0 * middle) * share.x + (below + above - 2.0 * middle) * share.y, 1.0);
}
)";

// The main and the defines have to match: a main that reads vUv and vExtra gets them from the
// vertex shader only under TEXTURED or GROUND.
Shader MakeLitShader(std::string_view main, std::string_view defines, WorldShaders::Shadows shadows) {
    // Each define ends its own line, so that SHADOWS can follow any of them. The vertex stage
    // tests TEXTURED and GROUND while the fragment stage tests SHADOWS, BLENDED and WATER.
    Shader shader(kLitVertex, Concat(kLitFragment, main),
                  Concat(defines, shadows == WorldShaders::Shadows::none ? "" : "#define SHADOWS\n"));
    // A sampler reads unit 0 until it is told otherwise, and OpenGL refuses to draw when samplers
    // of different types share a unit, as the shadow map and the picture would. The program
    // remembers these values, so SetFrame need not repeat them.
    shader.Use();
    shader.Set("uPicture", kPictureUnit);
    shader.Set("uGrain", kGrainUnit);
    shader.Set("uShadows", kShadowUnit);
    return shader;
}

// The shader declares the sun, sky and bounce as vec4 but reads only their rgb.
Color AsColor(Vec3 light) {
    return {light.x, light.y, light.z};
}

}  // namespace

Geometry MakeBatchGeometry() {
    using enum VertexAttribute::Type;
    // The order here gives the locations 0 to 4 in kLitVertex, so both must change together. Bytes
    // arrive as fractions: layer 7 comes in as 7/255, and the shader multiplies it by 255 to get 7
    // back, which leaves room for layers up to 255.
    constexpr std::array<VertexAttribute, 5> kLayout{
        {{3, floats, offsetof(PackedVertex, position)},
         {4, signedBytes, offsetof(PackedVertex, normalAndGloss)},
         {4, unitBytes, offsetof(PackedVertex, color)},
         {4, unitBytes, offsetof(PackedVertex, glowLayerAdditive)},
         {2, floats, offsetof(PackedVertex, uv)}}};
    return {kLayout, sizeof(PackedVertex)};
}

// The blended program goes without shadows because its main uses vLit directly and never calls
// Light(). Its colour is premultiplied, and the additive part of a vertex takes away alpha alone:
// a picture of colour 0.5 and alpha 0.5 that is fully additive comes out as 0.5 with alpha 0,
// which premultiplied blending adds to what lies behind.
WorldShaders::WorldShaders(Shadows shadows, Ground ground)
    : plain(MakeLitShader(kPlainMain, "", shadows)),
      textured(MakeLitShader(kTexturedMain, "#define TEXTURED\n", shadows)),
      blended(MakeLitShader(kTexturedMain, "#define TEXTURED\n#define BLENDED\n", Shadows::none)) {
    // Both paint from a map of distances to the edges of path and shore, negative inside: with a
    // uMapReach of 4, a stored 0.25 reads as -2. Only the water program draws the stream inside
    // the shore. Without ground both stay empty, so check before using them.
    if (ground == Ground::drawn) {
        land.emplace(MakeLitShader(kGroundMain, "#define GROUND\n", shadows));
        water.emplace(MakeLitShader(kGroundMain, "#define GROUND\n#define WATER\n", shadows));
    }
}

// Leaves the last of the programs in use, so whoever draws next has to choose its own. The
// ground's map, colours, paving and flow are not set here.
void WorldShaders::SetFrame(const View& view, const Light& light, const View& sunView, float seconds) const {
    for (const Shader* shader :
         {&plain, &textured, &blended, land ? &*land : nullptr, water ? &*water : nullptr}) {
        if (!shader) {
            continue;
        }
        // Uniforms belong to a program, so each one needs its own copy of the frame's values.
        shader->Use();
        shader->Set("uViewMatrix", view.Matrix());
        // This must be the view that the shadow map was drawn with, or the shadows land in the
        // wrong places.
        shader->Set("uSunMatrix", sunView.Matrix());
        shader->Set("uEye", view.position);
        // Sunlight points away from the sun and the shader wants the way towards it: light falling
        // along (0, -1, 0) becomes (0, 1, 0), which fully lights a surface that faces up.
        shader->Set("uToSun", -light.Sunlight());
        shader->Set("uSun", AsColor(light.sun));
        shader->Set("uSky", AsColor(light.sky));
        shader->Set("uBounce", AsColor(light.bounce));
        shader->Set("uFog", light.fog);
        // Fog begins at the first distance and is complete at the second: with 50 and 150, a point
        // 100 away is half fogged. The two must differ, as the shader divides by the distance
        // between them.
        shader->Set("uFogRange", light.fogRange);
        shader->Set("uSeconds", seconds);
    }
}

// An empty main is enough, since the depth comes from the position without any colour being
// written.
Shader MakeDepthShader() {
    return {kDepthVertex, "void main() {}"};
}

// At an upright edge between black and white only left and right differ, so the pixels above and
// below get about 0.3 each and those across get nothing. Where all is even, the 0.04 in the
// divisor prevents a division by zero and the pixel stays as it was.
Shader MakeSmoothingShader() {
    return {kScreenVertex, kSmoothingFragment};
}

}  // namespace tolvane::engine
