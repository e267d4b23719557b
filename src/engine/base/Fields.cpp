/*
 * Fills a described type from a map while keeping track of what went wrong. Describe calls Visit
 * for each field and Check for each rule, and Finish must come last, as it compares the map's keys
 * with the names gathered on the way.
 */
#include "engine/base/Fields.h"

#include <algorithm>

namespace tolvane::engine {

void ThrowNotWritable(const std::type_info& type) {
    throw std::logic_error(Concat("a record cannot hold a ", TypeName(type)));
}

ReadFields::ReadFields(const Node& map, Reader& reader)
    : map(map), reader(reader), errorsBefore(reader.ErrorCount()) {
    reader.Expect(map.IsMap() || map.IsNull(), map, "a map");
}

void ReadFields::Visit(const Field& field) {
    known.push_back(field.name);
    const Node* member = map.Find(field.name);
    if (member && !member->IsNull()) {
        // An unchanged error count shows that the field, with all that is nested in it, was read
        // whole.
        const int errors = reader.ErrorCount();
        field.operations->read(*member, field.value, reader);
        fieldsRead += reader.ErrorCount() == errors ? 1 : 0;
    } else if (field.required && (map.IsMap() || map.IsNull())) {
        reader.Error(map, Concat("'", field.name, "' is missing", map.key.empty() ? "" : " from ", map.key));
    }
}

void ReadFields::Check(bool holds, std::string_view message) {
    // A field that failed to read would only break rules that its author has kept.
    if (!holds && reader.ErrorCount() == errorsBefore) {
        reader.Error(map, message);
    }
}

void ReadFields::Finish() {
    // Records may carry keys that are not known here; only content is held to the list.
    if (!reader.IsStrict() || !map.IsMap()) {
        return;
    }
    for (const Node& member : map.items) {
        if (std::ranges::find(known, member.key) == known.end()) {
            reader.Error(member, Concat("unknown key '", member.key, "'; there are: ", Join(known, ", ")));
        }
    }
}

}  // namespace tolvane::engine
