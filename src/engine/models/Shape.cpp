/*
 * Reads one shape's settings, builds its mesh and works out where its copies go. Describe() takes
 * in form, paint and place, and checks that exactly one form is given. Form() returns the mesh
 * without its placement and Placements() the transforms, so the caller has to combine them. A
 * single paint name that the palette lacks is held as unknown when read, and UnknownPaint() tests
 * it against a given set of names.
 */
#include "engine/models/Shape.h"

#include <utility>

#include "engine/models/ModelAsset.h"
#include "engine/models/Noise.h"
#include "engine/models/Shapes.h"

namespace tolvane::engine {

namespace {

constexpr int kUsualSides = 10;
constexpr int kFinestDetail = 3;

/// Replaces the placements by `count` sets of them, each moved by what `move` gives for its number.
template <class Move>
void Multiply(std::vector<Affine>& placements, int count, Move move) {
    // Taken out first, as the loop appends to the same vector. The move goes on the left, so it
    // acts on whole placements about the origin. A count of 0 leaves no placements.
    const std::vector<Affine> once = std::exchange(placements, {});
    for (int i = 0; i < count; ++i) {
        for (const Affine& placement : once) {
            placements.push_back(move(i) * placement);
        }
    }
}

}  // namespace

void Codec<ShapePaint>::Read(const Node& node, ShapePaint& value, Reader& reader) {
    // Only a single name is held over. A pair goes to ReadValue(), even with a name in it that the
    // palette lacks.
    value.known = !node.IsScalar() || Color::Parse(node.text) || Paint::Named(node.text);
    if (value.known) {
        ReadValue(node, value.paint, reader);
    } else {
        value.paint.name = node.text;
    }
}

void Shape::Repeat::Describe(Fields& fields) {
    fields.Required("count", count);
    fields.Optional("step", step);
    fields.Optional("turn", turn);
}

void Shape::Describe(Fields& fields) {
    DescribeForm(fields);
    fields.Optional("color", color);
    fields.Optional("colors", colors);
    fields.Optional("shade", shade);
    fields.Optional("vary", vary);
    fields.Optional("gloss", gloss);
    fields.Optional("glow", glow);
    DescribePlace(fields);
}

void Shape::DescribeForm(Fields& fields) {
    fields.Optional("box", box);
    fields.Optional("ball", ball);
    fields.Optional("cylinder", cylinder);
    fields.Optional("beam", beam);
    fields.Optional("lathe", lathe);
    fields.Optional("prism", prism);
    fields.Optional("model", model);
    fields.Optional("group", group);
    // A lathe needs 2 points and a prism 3 to count as a form.
    const std::array forms{box.has_value(),  ball.has_value(), cylinder.has_value(),     beam.has_value(),
                           lathe.size() > 1, prism.size() > 2, static_cast<bool>(model), !group.empty()};
    fields.Check(std::ranges::count(forms, true) == 1,
                 "a shape is one of box, ball, cylinder, beam, lathe, prism, model and group");
    fields.Optional("bevel", bevel);
    fields.Optional("taper", taper);
    fields.Optional("width", width);
    fields.Optional("depth", depth);
    fields.Optional("sides", sides);
    fields.Check(sides == 0 || sides >= 3, "a shape has at least 3 sides");
    fields.Optional("jag", jag);
    fields.Optional("detail", detail);
    // The message spells out the limit, so it must change together with kFinestDetail.
    fields.Check(detail >= 0 && detail <= kFinestDetail, "detail runs from 0 to 3");
    fields.Optional("noise", noise);
    fields.Optional("seed", seed);
    fields.Optional("flat", flat);
    fields.Optional("upright", upright);
}

void Shape::DescribePlace(Fields& fields) {
    fields.Optional("at", at);
    fields.Optional("turn", turn);
    fields.Optional("scale", scale);
    fields.Optional("copies", copies);
    fields.Optional("repeat", repeat);
    fields.Optional("ring", ring);
    fields.Optional("mirror", mirror);
    fields.Optional("jitter", jitter);
}

Mesh Shape::Form(int copy) const {
    // The lathe is what remains when no other form is set, so a model or group must not come here.
    // Only a ball uses `copy`, which gives each copy its own bumps.
    Mesh mesh = box             ? shapes::Box(*box, bevel, taper)
                : ball          ? shapes::Ball(*ball, detail, noise, seed + copy)
                : cylinder      ? Cylinder(*cylinder)
                : beam          ? Beam()
                : prism.empty() ? shapes::Lathe(lathe, sides > 0 ? sides : kUsualSides, jag)
                                : shapes::Prism(prism, depth);
    if (flat > 0.0f) {
        mesh.Facet(flat);
    }
    return mesh;
}

std::vector<Affine> Shape::Placements() const {
    // Each step multiplies what stands so far: 2 copies, a repeat of 3, a ring of 4 and a mirror
    // of xz make 2 * 3 * 4 * 4 = 96. The order matters, as the ring turns the whole repeated row
    // about the origin.
    std::vector<Affine> placements{Affine::Of(at, Quat::Euler(turn))};
    if (!copies.empty()) {
        Multiply(placements, static_cast<int>(copies.size()),
                 [&](int i) { return Affine{.origin = copies[i]}; });
    }
    Multiply(placements, repeat.count, [&](int i) {
        const auto times = static_cast<float>(i);
        return Affine::Of(repeat.step * times, Quat::Euler(repeat.turn * times));
    });
    Multiply(placements, ring, [&](int i) {
        return Affine::Of(kZero,
                          Quat::AngleAxis(360.0f * static_cast<float>(i) / static_cast<float>(ring), kUp));
    });
    // The first of the two sets stays as it is; the second is flipped, which reverses its
    // handedness.
    if (mirror == Mirror::x || mirror == Mirror::xz) {
        Multiply(placements, 2, [](int i) { return Affine{.x = i == 0 ? kRight : -kRight}; });
    }
    if (mirror == Mirror::z || mirror == Mirror::xz) {
        Multiply(placements, 2, [](int i) { return Affine{.z = i == 0 ? kForward : -kForward}; });
    }
    for (int copy = 0; Affine & placement : placements) {
        const Vec3 askew{HashNoise(copy, seed, 1), HashNoise(copy, seed, 2), HashNoise(copy, seed, 3)};
        // On the right, so it acts on the shape before it is placed: `scale` does not stretch the
        // gaps between copies, and the tilt is about the shape's own origin.
        placement = placement * Affine::Of(kZero, Quat::Euler(askew * jitter), scale);
        ++copy;
    }
    return placements;
}

// Tests this shape's own paint, then goes down through its group in order; the shapes of a `model`
// are not looked into.
std::string Shape::UnknownPaint(const Repaints& own) const {
    if (color && !color->known && !own.contains(color->paint.name)) {
        return color->paint.name;
    }
    for (const Shape& member : group) {
        if (std::string name = member.UnknownPaint(own); !name.empty()) {
            return name;
        }
    }
    return {};
}

Mesh Shape::Beam() const {
    const auto [from, to] = beam.value();
    const float length = Distance(from, to);
    const Mesh upright =
        sides > 0 ? Cylinder({width / 2, length}) : shapes::Box({width, length, width}, 0.0f, taper);
    Mesh mesh;
    // Built upright, then turned so that its top, the end that `taper` acts on, lies at `to`.
    mesh.Append(upright, Affine::Of((from + to) / 2, Quat::FromTo(kUp, to - from)));
    return mesh;
}

Mesh Shape::Cylinder(Vec2 size) const {
    const float top = size.y / 2;
    const std::array<Vec2, 4> profile{{{0.0f, -top}, {size.x, -top}, {size.x * taper.x, top}, {0.0f, top}}};
    // At a taper of 0 the third point already closes the top at radius 0, and the fourth would
    // only repeat it.
    return shapes::Lathe(std::span(profile).first(taper.x > 0.0f ? 4 : 3), sides > 0 ? sides : kUsualSides,
                         jag);
}

}  // namespace tolvane::engine
