#pragma once

#include "engine/models/Drawable.h"
#include "engine/models/Shape.h"

namespace tolvane::engine {

/// A model of content/models/, named file/key. Its meshes are built when they are first asked for, so a game
/// that draws nothing never builds them.
class ModelAsset {
public:
    static constexpr std::string_view kFolder = "models";
    static constexpr bool kManyPerFile = true;

    /// A part that can be shown, hidden and moved on its own.
    struct Piece {
        void Describe(Fields& fields);

        std::string name;
        std::string bone;  ///< The entity under the model's that carries it; its own name unless given.
        Vec3 pivot;        ///< The point of the model that sits on the bone.
        bool hidden = false;
        std::vector<Shape> shapes;
    };

    void Describe(Fields& fields);

    /// The first has no name, and holds the shapes that belong to no piece.
    const std::vector<Piece>& Pieces() const { return pieces; }
    /// -1 when it has none of this name.
    int FindPiece(std::string_view name) const;
    const Mesh& PieceMesh(int piece) const { return Built().pieces.at(piece); }
    /// All pieces that are not hidden, as one mesh.
    const Mesh& WholeMesh() const;
    /// The names of the paints it uses, by the slot that its vertices give.
    const std::vector<std::string>& ColorNames() const { return Built().colorNames; }
    const Repaints& OwnPaints() const { return colors; }

    Patch patch;              ///< Only as scenery.
    bool castsShadow = true;  ///< Scenery that does not is detail, which the lowest quality leaves out.
    bool floor = false;       ///< Decals lie on it.

private:
    struct Meshes {
        std::vector<Mesh> pieces;
        /// None when the model is one piece, shown, which is then the whole: most models are.
        std::optional<Mesh> whole;
        std::vector<std::string> colorNames;
    };

    const Meshes& Built() const;

    Repaints colors;
    std::vector<Piece> pieces{1};
    mutable std::optional<Meshes> meshes;
};

}  // namespace tolvane::engine
