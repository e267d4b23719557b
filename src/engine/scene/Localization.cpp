/*
 * Merges the texts of all files under texts/ into one table on first use, which the lookups and
 * the TextKey codec share. The file's name is no part of the key, so a key must be unique across
 * all of them.
 */
#include "engine/scene/Localization.h"

#include "engine/scene/Content.h"

namespace tolvane::engine {
namespace {

class TextTable final : public Object {
public:
    TextTable() {
        Reader reader;
        for (const std::string& name : Content::Names("texts")) {
            const Node& file = Content::File(Concat("texts/", name, ".yaml"));
            if (reader.Expect(file.IsMap(), file, "a map of keys to texts")) {
                Add(file, reader);
            }
        }
        reader.Finish();
    }

    // Both the keys and the values point into nodes that Content holds, so the table is good only
    // as long as those stay in place.
    std::map<std::string_view, const Node*> texts;

private:
    void Add(const Node& file, Reader& reader) {
        for (const Node& text : file.items) {
            reader.Expect(text.IsScalar(), text, "a text");
            // A repeated key leaves the first entry as it was, which lets the error name the
            // earlier place.
            if (const auto [entry, isNew] = texts.emplace(text.key, &text); !isNew) {
                reader.Error(text, Concat("'", text.key, "' is given at ", entry->second->Place(), " too"));
            }
        }
    }
};

const ContentCheck check([] { Runtime::Use<TextTable>(); });

}  // namespace

const std::string& Localize(std::string_view key) {
    const auto& texts = Runtime::Use<TextTable>().texts;
    const auto found = texts.find(key);
    if (found == texts.end()) {
        throw ContentError(Concat("texts: there is no '", key, "'"));
    }
    return found->second->text;
}

bool HasText(std::string_view key) {
    return Runtime::Use<TextTable>().texts.contains(key);
}

void Codec<TextKey>::Read(const Node& node, TextKey& value, Reader& reader) {
    if (reader.Expect(HasText(node.text), node, "a key of content/texts")) {
        value.key = node.text;
    }
}

}  // namespace tolvane::engine
