#include "engine/models/Simplify.h"

#include <array>
#include <optional>
#include <queue>
#include <unordered_map>

namespace tolvane::engine {

namespace {

constexpr double kPointsPerUnit = 4096.0;  ///< Corners nearer than this are one point of the surface.
constexpr double kBorderWeight = 4.0;      ///< How many faces of the usual size a border's plane counts as.
constexpr float kLeastTurnCosine = 0.4f;   ///< No face turns further than this from how it began.
constexpr float kRoundCosine = 0.5f;       ///< Faces that meet at a gentler bend may share their normals,
constexpr float kRoundShare = 0.5f;        ///< if their corners' normals were nearer than this of their bend.
constexpr float kSameDirection = 1e-4f;
constexpr double kSmallestTwiceArea = 1e-10;
constexpr double kGuessPull = 1e-4;      ///< Of the planes' own weight.
constexpr double kFurthestLowest = 4.0;  ///< Of an edge's length squared, from its middle.

/// The weighted sum of the squared distances from a point to some planes.
class Quadric {
public:
    /// The plane of the points p where Dot(normal, p) + offset is 0; `normal` is of unit length.
    void AddPlane(Vec3 normal, float offset, double weight) {
        const std::array<double, 4> plane{normal.x, normal.y, normal.z, offset};
        for (std::size_t row = 0, at = 0; row < 4; ++row) {
            for (std::size_t column = row; column < 4; ++column) {
                terms[at++] += plane[row] * plane[column] * weight;
            }
        }
    }

    Quadric& operator+=(const Quadric& other) {
        for (std::size_t i = 0; i < terms.size(); ++i) {
            terms[i] += other.terms[i];
        }
        return *this;
    }

    double At(Vec3 point) const {
        const auto& [xx, xy, xz, xw, yy, yz, yw, zz, zw, ww] = terms;
        const double x = point.x;
        const double y = point.y;
        const double z = point.z;
        return xx * x * x + yy * y * y + zz * z * z + 2 * (xy * x * y + xz * x * z + yz * y * z) +
               2 * (xw * x + yw * y + zw * z) + ww;
    }

    /// The point nearest to all the planes, and of those that are as near, the one nearest to `guess`.
    Vec3 Lowest(Vec3 guess) const {
        auto [xx, xy, xz, xw, yy, yz, yw, zz, zw, ww] = terms;
        // A faint pull towards the guess settles the ways in which the planes leave the point free.
        const double pull = kGuessPull * (xx + yy + zz);
        xx += pull;
        yy += pull;
        zz += pull;
        xw -= pull * guess.x;
        yw -= pull * guess.y;
        zw -= pull * guess.z;
        const double minorX = yy * zz - yz * yz;
        const double minorY = xy * zz - yz * xz;
        const double minorZ = xy * yz - yy * xz;
        const double determinant = xx * minorX - xy * minorY + xz * minorZ;
        if (determinant == 0.0) {
            return guess;
        }
        // Cramer's rule for the point where the gradient is zero.
        const double x = -(xw * minorX - xy * (yw * zz - yz * zw) + xz * (yw * yz - yy * zw)) / determinant;
        const double y = -(xx * (yw * zz - zw * yz) - xw * minorY + xz * (xy * zw - yw * xz)) / determinant;
        const double z = -(xx * (yy * zw - yz * yw) - xy * (xy * zw - yw * xz) + xw * minorZ) / determinant;
        return Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

private:
    std::array<double, 10> terms{};  ///< The upper half of the symmetric 4 × 4 matrix, row by row.
};

/// What tells one vertex of a coarse shape from another.
using VertexKey = std::array<float, 14>;

struct KeyHash {
    std::size_t operator()(const VertexKey& key) const {
        std::size_t hash = 0;
        for (const float value : key) {
            hash = hash * 1000003 ^ std::hash<float>()(value);
        }
        return hash;
    }
};

VertexKey KeyOf(const Vertex& vertex) {
    const auto& [position, normal, color, uv, gloss, glow, slot, shade] = vertex;
    return {position.x, position.y, position.z, normal.x, normal.y, normal.z, color.r,
            color.g,    color.b,    color.a,    gloss,    glow,     shade,    static_cast<float>(slot)};
}

Vec3 FaceNormal(Vec3 a, Vec3 b, Vec3 c) {
    return Cross(b - a, c - a);
}

/// The mean area of the shape's faces.
double UsualArea(const Mesh& shape) {
    return std::max(shape.Area() / std::max(shape.TriangleCount(), 1), kSmallestTwiceArea);
}

class Simplifier {
public:
    Simplifier(const Mesh& shape, ColorBorders colorBorders) : shape(shape), colorBorders(colorBorders) {
        FindPoints();
        usualArea = UsualArea(shape);
        for (std::size_t i = 0; i < shape.indices.size(); i += 3) {
            AddFace({shape.indices[i], shape.indices[i + 1], shape.indices[i + 2]});
        }
        std::ranges::sort(edges, {}, [](const Edge& edge) { return std::pair(edge.ends, edge.face); });
        AddBorders();
    }

    void Collapse(double tolerance) {
        const double limit = tolerance * tolerance;
        for (std::size_t i = 0; i < edges.size(); ++i) {
            if (i == 0 || edges[i].ends != edges[i - 1].ends) {
                Consider(edges[i].ends.first, edges[i].ends.second);
            }
        }
        while (!waiting.empty() && waiting.top().cost <= limit) {
            const Step step = waiting.top();
            waiting.pop();
            if (IsCurrent(step) && Allows(step)) {
                Take(step);
            }
        }
    }

    Mesh Result() {
        for (std::uint32_t face = 0; face < faces.size(); ++face) {
            if (!faces[face].gone) {
                const auto& [a, b, c] = faces[face].points;
                faces[face].lastNormal =
                    FaceNormal(points[a].position, points[b].position, points[c].position);
            }
        }
        Mesh simpler;
        std::unordered_map<VertexKey, std::uint32_t, KeyHash> made;
        made.reserve(shape.vertices.size());
        for (std::uint32_t face = 0; face < faces.size(); ++face) {
            if (faces[face].gone) {
                continue;
            }
            std::array<std::uint32_t, 3> corners{};
            for (std::size_t k = 0; k < 3; ++k) {
                Vertex vertex = shape.vertices[faces[face].corners[k]];
                vertex.position = points[faces[face].points[k]].position;
                vertex.normal = NormalAt(face, k);
                const auto [found, isNew] = made.try_emplace(KeyOf(vertex), 0);
                if (isNew) {
                    found->second = simpler.AddVertex(vertex);
                }
                corners[k] = found->second;
            }
            simpler.AddTriangle(corners[0], corners[1], corners[2]);
        }
        return simpler;
    }

private:
    struct Point {
        Vec3 position;
        Quadric quadric;
        std::vector<std::uint32_t> faces;
        std::uint32_t version = 0;
        bool gone = false;
    };

    struct Face {
        std::array<std::uint32_t, 3> points;
        std::array<std::uint32_t, 3> corners;  ///< The shape's vertices.
        Vec3 firstNormal;                      ///< Of unit length.
        Vec3 lastNormal;                       ///< As long as the face is twice large, once all is done.
        bool gone = false;
    };

    /// Moving `removed` onto `kept`, and both to `to`.
    struct Step {
        double cost = 0.0;
        std::uint32_t kept = 0, removed = 0;
        std::uint32_t keptVersion = 0, removedVersion = 0;
        Vec3 to;

        bool operator>(const Step& other) const { return cost > other.cost; }
    };

    struct Edge {
        std::pair<std::uint32_t, std::uint32_t> ends;  ///< The lower point first.
        std::uint32_t face = 0;
    };

    struct CellHash {
        std::size_t operator()(const std::array<int, 3>& cell) const {
            return std::hash<std::int64_t>()((std::int64_t{cell[0]} * 73856093) ^
                                             (std::int64_t{cell[1]} * 19349663) ^
                                             (std::int64_t{cell[2]} * 83492791));
        }
    };

    void FindPoints() {
        std::unordered_map<std::array<int, 3>, std::uint32_t, CellHash> found;
        found.reserve(shape.vertices.size());
        for (const Vertex& vertex : shape.vertices) {
            const Vec3 place = vertex.position;
            const std::array cell{RoundToInt(place.x * kPointsPerUnit), RoundToInt(place.y * kPointsPerUnit),
                                  RoundToInt(place.z * kPointsPerUnit)};
            const auto [at, isNew] = found.try_emplace(cell, static_cast<std::uint32_t>(points.size()));
            if (isNew) {
                points.push_back({.position = place});
            }
            pointOf.push_back(at->second);
        }
    }

    void AddFace(std::array<std::uint32_t, 3> corners) {
        const std::array ends{pointOf[corners[0]], pointOf[corners[1]], pointOf[corners[2]]};
        const Vec3 normal =
            FaceNormal(points[ends[0]].position, points[ends[1]].position, points[ends[2]].position);
        if (ends[0] == ends[1] || ends[1] == ends[2] || ends[2] == ends[0] ||
            normal.SqrLength() <= kSmallestTwiceArea * kSmallestTwiceArea) {
            return;
        }
        const auto id = static_cast<std::uint32_t>(faces.size());
        faces.push_back({ends, corners, normal.Normalized()});
        const double area = normal.Length() / 2;
        ++liveFaces;
        const Face& face = faces.back();
        for (std::size_t k = 0; k < 3; ++k) {
            Point& point = points[ends[k]];
            point.faces.push_back(id);
            point.quadric.AddPlane(face.firstNormal, -Dot(face.firstNormal, point.position),
                                   area / usualArea);
            edges.push_back({std::minmax(ends[k], ends[(k + 1) % 3]), id});
        }
    }

    /// The vertex that a face has at one of its points.
    const Vertex& CornerAt(std::uint32_t face, std::uint32_t point) const {
        const auto at = std::ranges::find(faces[face].points, point) - faces[face].points.begin();
        return shape.vertices[faces[face].corners[at]];
    }

    /// Whether two faces that share an edge give its ends the same colours.
    bool SameColors(const Edge& one, const Edge& other) const {
        return std::ranges::all_of(std::array{one.ends.first, one.ends.second}, [&](std::uint32_t point) {
            const Vertex& a = CornerAt(one.face, point);
            const Vertex& b = CornerAt(other.face, point);
            return a.color == b.color && a.slot == b.slot && a.shade == b.shade;
        });
    }

    /// The edges of open sides, and those between colours, keep to where they are.
    void AddBorders() {
        for (std::size_t begin = 0, end = 0; begin < edges.size(); begin = end) {
            while (end < edges.size() && edges[end].ends == edges[begin].ends) {
                ++end;
            }
            if (end - begin == 2 &&
                (colorBorders == ColorBorders::free || SameColors(edges[begin], edges[begin + 1]))) {
                continue;
            }
            const auto [first, second] = edges[begin].ends;
            const Vec3 along = points[second].position - points[first].position;
            for (std::size_t i = begin; i < end; ++i) {
                const Vec3 across = Cross(along, faces[edges[i].face].firstNormal).Normalized();
                const float offset = -Dot(across, points[first].position);
                points[first].quadric.AddPlane(across, offset, kBorderWeight);
                points[second].quadric.AddPlane(across, offset, kBorderWeight);
            }
        }
    }

    void Consider(std::uint32_t kept, std::uint32_t removed) {
        Quadric both = points[kept].quadric;
        both += points[removed].quadric;
        const Vec3 from = points[kept].position;
        const Vec3 to = points[removed].position;
        const Vec3 middle = (from + to) * 0.5f;
        std::array<Vec3, 4> choices{from, to, middle, both.Lowest(middle)};
        if ((choices[3] - middle).SqrLength() > kFurthestLowest * (to - from).SqrLength()) {
            choices[3] = middle;  // Planes nearly parallel can put it far away; it would be a spike.
        }
        Step best{.cost = kInfinity};
        for (const Vec3 choice : choices) {
            if (const double cost = both.At(choice); cost < best.cost) {
                best = {cost, kept, removed, points[kept].version, points[removed].version, choice};
            }
        }
        waiting.push(best);
    }

    bool IsCurrent(const Step& step) const {
        const Point& kept = points[step.kept];
        const Point& removed = points[step.removed];
        return !kept.gone && !removed.gone && kept.version == step.keptVersion &&
               removed.version == step.removedVersion;
    }

    bool HasPoint(std::uint32_t face, std::uint32_t point) const {
        return std::ranges::find(faces[face].points, point) != faces[face].points.end();
    }

    /// The points that share a face with `point`, in order.
    void FindNeighbours(std::uint32_t point, std::vector<std::uint32_t>& found) const {
        found.clear();
        for (const std::uint32_t face : points[point].faces) {
            for (const std::uint32_t other : faces[face].points) {
                if (other != point) {
                    found.push_back(other);
                }
            }
        }
        std::ranges::sort(found);
        found.erase(std::ranges::unique(found).begin(), found.end());
    }

    /// The surface stays one sheet where it was one, and none of its faces flips or turns too far.
    bool Allows(const Step& step) const {
        const auto shared = std::ranges::count_if(
            points[step.removed].faces, [&](std::uint32_t face) { return HasPoint(face, step.kept); });
        if (shared == 0 || liveFaces - shared < 4) {
            return false;
        }
        FindNeighbours(step.kept, aroundKept);
        FindNeighbours(step.removed, aroundRemoved);
        std::vector<std::uint32_t>& common = aroundBoth;
        common.clear();
        std::ranges::set_intersection(aroundKept, aroundRemoved, std::back_inserter(common));
        if (std::ssize(common) != shared) {
            return false;
        }
        // A closed part would be left with a point on only two faces, folded flat onto each other.
        if (shared == 2 && aroundKept.size() + aroundRemoved.size() - common.size() < 5) {
            return false;
        }
        for (const std::uint32_t end : {step.kept, step.removed}) {
            for (const std::uint32_t id : points[end].faces) {
                if (HasPoint(id, step.kept) && HasPoint(id, step.removed)) {
                    continue;
                }
                std::array<Vec3, 3> corners{};
                for (std::size_t k = 0; k < 3; ++k) {
                    const std::uint32_t point = faces[id].points[k];
                    corners[k] = point == end ? step.to : points[point].position;
                }
                const Vec3 normal = FaceNormal(corners[0], corners[1], corners[2]);
                if (normal.SqrLength() <= kSmallestTwiceArea * kSmallestTwiceArea ||
                    Dot(normal.Normalized(), faces[id].firstNormal) < kLeastTurnCosine) {
                    return false;
                }
            }
        }
        return true;
    }

    void Take(const Step& step) {
        Point& kept = points[step.kept];
        Point& removed = points[step.removed];
        kept.position = step.to;
        kept.quadric += removed.quadric;
        ++kept.version;
        removed.gone = true;
        for (const std::uint32_t id : removed.faces) {
            Face& face = faces[id];
            if (!HasPoint(id, step.kept)) {
                *std::ranges::find(face.points, step.removed) = step.kept;
                kept.faces.push_back(id);
                continue;
            }
            face.gone = true;
            --liveFaces;
            for (const std::uint32_t other : face.points) {
                if (other != step.removed) {
                    std::erase(points[other].faces, id);
                }
            }
        }
        removed.faces.clear();
        FindNeighbours(step.kept, aroundKept);
        for (const std::uint32_t neighbour : aroundKept) {
            Consider(step.kept, neighbour);
        }
    }

    /// The faces round the point that meet this one gently, and whose corners here were shaded rounder than
    /// their faces met, share their normals, each as much as it is large.
    Vec3 NormalAt(std::uint32_t face, std::size_t k) const {
        const std::uint32_t point = faces[face].points[k];
        const Vec3 own = faces[face].lastNormal.Normalized();
        const Vec3 shadedHere = shape.vertices[faces[face].corners[k]].normal;
        Vec3 sum;
        for (const std::uint32_t other : points[point].faces) {
            const Vec3 normal = faces[other].lastNormal;
            const auto at = std::ranges::find(faces[other].points, point) - faces[other].points.begin();
            const float shadedBend = 1.0f - Dot(shadedHere, shape.vertices[faces[other].corners[at]].normal);
            const float bend = 1.0f - Dot(faces[face].firstNormal, faces[other].firstNormal);
            if (other == face || (Dot(normal.Normalized(), own) >= kRoundCosine &&
                                  shadedBend <= kRoundShare * bend + kSameDirection)) {
                sum += normal;
            }
        }
        return sum.Normalized();
    }

    const Mesh& shape;
    ColorBorders colorBorders;
    std::vector<Point> points;
    std::vector<std::uint32_t> pointOf;  ///< For each of the shape's vertices.
    std::vector<Face> faces;
    std::ptrdiff_t liveFaces = 0;
    double usualArea = 1.0;   ///< A face as large as this counts once, and others as much as they are larger.
    std::vector<Edge> edges;  ///< Each once for each face that has it, in order.
    // Kept from one step to the next.
    mutable std::vector<std::uint32_t> aroundKept, aroundRemoved, aroundBoth;
    std::priority_queue<Step, std::vector<Step>, std::greater<>> waiting;
};

}  // namespace

Mesh Simplified(const Mesh& shape, float tolerance, ColorBorders colorBorders) {
    Simplifier simplifier(shape, colorBorders);
    simplifier.Collapse(tolerance);
    return simplifier.Result();
}

}  // namespace tolvane::engine
