#include "engine/scene/Essentials.h"

int main() {
    using namespace tolvane::engine;
    const Runtime runtime({.content = TOLVANE_CONTENT});
    const List<std::string> errors = Content::Check();
    for (const std::string& error : errors) {
        Log::Report(error);
    }
    return errors.empty() ? 0 : 1;
}
