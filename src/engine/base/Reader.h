#pragma once

#include <string>
#include <string_view>

#include "engine/base/Node.h"
#include "engine/base/Object.h"

namespace tolvane::engine {

/// The setting in which nodes are read into values, and the mistakes found on the way.
class Reader {
public:
    enum class Source {
        Content,  ///< Written by hand: every oddity is a mistake.
        Record,   ///< Stored or sent: unknown keys are skipped, and what does not fit keeps its new value.
    };

    explicit Reader(Source source = Source::Content) : source(source) {}

    bool IsStrict() const { return source == Source::Content; }
    void Error(const Node& node, std::string_view message);
    /// Answers `condition`, and where it is false notes that `what` was expected.
    bool Expect(bool condition, const Node& node, std::string_view what);
    /// Takes over the mistakes in another file that `node` led to.
    void Adopt(const Node& node, const ContentError& error);
    int ErrorCount() const { return errorCount; }
    /// Throws a ContentError with every mistake, if there was one.
    void Finish() const;

    /// The entity whose components are being read, if any. Messages name it, and references start from it.
    const Object* subject = nullptr;

private:
    Source source;
    std::string errors;
    int errorCount = 0;
};

}  // namespace tolvane::engine
