/*
 * Gathers mistakes into one text, a line for each, so that reading can go on past the first and
 * Finish can throw them together.
 */
#include "engine/base/Reader.h"

#include "engine/base/Strings.h"

namespace tolvane::engine {

void Reader::Error(const Node& node, std::string_view message) {
    // Counted for a Record too, although its message is dropped, so ErrorCount can still tell that
    // something did not fit.
    ++errorCount;
    if (IsStrict()) {
        const std::string where = subject ? Concat(subject->DebugPath(), ": ") : "";
        errors += Concat(errors.empty() ? "" : "\n", node.Place(), ": ", where, message);
    }
}

bool Reader::Expect(bool condition, const Node& node, std::string_view what) {
    if (!condition) {
        Error(node, Concat("expected ", what, node.key.empty() ? "" : Concat(" for '", node.key, "'"),
                           node.IsScalar() ? Concat(", not '", node.text, "'") : ""));
    }
    return condition;
}

void Reader::Adopt(const Node& node, const ContentError& error) {
    // Added whatever the source is, so after this Finish throws even for a Record.
    errors += Concat(errors.empty() ? "" : "\n", error.what());
    Error(node, node.IsScalar() ? Concat("'", node.text, "' is needed here") : "it is needed here");
}

void Reader::Finish() const {
    if (!errors.empty()) {
        throw ContentError(errors);
    }
}

}  // namespace tolvane::engine
