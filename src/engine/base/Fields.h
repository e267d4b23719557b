#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/base/Reader.h"

namespace tolvane::engine {

class Fields;
class Relinker;

/// How a type is read and written. A specialisation has
///     static void Read(const Node&, T&, Reader&);
/// and may have
///     static Node Write(const T&);                 if records hold it,
///     static void Relink(T&, const Relinker&);     if it can hold references into an entity tree.
/// Those for numbers, texts, vectors, colours, enums, containers and described types are in Codecs.h.
template <class T>
struct Codec;

template <class T>
concept Described = requires(T& value, Fields& fields) {
    value.Describe(fields);
};

template <class T>
void ReadValue(const Node& node, T& value, Reader& reader) {
    Codec<T>::Read(node, value, reader);
}

[[noreturn]] void ThrowNotWritable(const std::type_info& type);

template <class T>
Node WriteValue(const T& value) {
    if constexpr (requires { Codec<T>::Write(value); }) {
        return Codec<T>::Write(value);
    } else {
        ThrowNotWritable(typeid(T));
    }
}

template <class T>
void RelinkValue(T& value, const Relinker& relinker) {
    if constexpr (requires { Codec<T>::Relink(value, relinker); }) {
        Codec<T>::Relink(value, relinker);
    }
}

/// What `Describe` lists a type's fields to. That one list reads content, copies templates, and reads and
/// writes records. Describe does nothing else; it may list a field only if one listed before has a certain
/// value.
class Fields {
public:
    template <class T>
    void Required(std::string_view name, T& value) {
        Visit({name, &value, &kOperations<T>, true});
    }

    /// Keeps the value it has when the text leaves it out or gives null.
    template <class T>
    void Optional(std::string_view name, T& value) {
        Visit({name, &value, &kOperations<T>, false});
    }

    /// A rule that the fields listed so far have to keep; content that breaks it is told `message`.
    virtual void Check(bool /*holds*/, std::string_view /*message*/) {}

    /// A type's codec, for code that does not know the type.
    struct Operations {
        void (*read)(const Node&, void*, Reader&);
        Node (*write)(const void*);
        void (*assign)(void*, const void*);
        void (*relink)(void*, const Relinker&);
    };

    struct Field {
        std::string_view name;
        void* value;
        const Operations* operations;
        bool required;
    };

protected:
    ~Fields() = default;

private:
    virtual void Visit(const Field& field) = 0;

    template <class T>
    static constexpr Operations kOperations{
        [](const Node& node, void* value, Reader& reader) {
            ReadValue(node, *static_cast<T*>(value), reader);
        },
        [](const void* value) { return WriteValue(*static_cast<const T*>(value)); },
        [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); },
        [](void* value, const Relinker& relinker) { RelinkValue(*static_cast<T*>(value), relinker); }};
};

/// Sets the fields from the members of a map.
class ReadFields final : public Fields {
public:
    ReadFields(const Node& map, Reader& reader);

    void Check(bool holds, std::string_view message) override;
    /// Lets pass a key that is read some other way.
    void Skip(std::string_view name) { known.push_back(name); }
    /// Reports the keys that no field asked for.
    void Finish();
    /// How many fields the map gave a value that was read whole.
    int FieldsRead() const { return fieldsRead; }

private:
    void Visit(const Field& field) override;

    const Node& map;
    Reader& reader;
    const int errorsBefore;
    std::vector<std::string_view> known;
    int fieldsRead = 0;
};

/// Makes a map of the fields.
class WriteFields final : public Fields {
public:
    Node map{.kind = Node::Kind::Map};

private:
    void Visit(const Field& field) override { map.Set(field.name, field.operations->write(field.value)); }
};

/// Points the references among the fields at the copies of what they pointed at.
class RelinkFields final : public Fields {
public:
    explicit RelinkFields(const Relinker& relinker) : relinker(relinker) {}

private:
    void Visit(const Field& field) override { field.operations->relink(field.value, relinker); }

    const Relinker& relinker;
};

template <Described T>
struct Codec<T> {
    static void Read(const Node& node, T& value, Reader& reader) {
        ReadFields fields(node, reader);
        value.Describe(fields);
        fields.Finish();
    }

    static Node Write(const T& value) {
        WriteFields fields;
        const_cast<T&>(value).Describe(fields);  // Writing only looks.
        return std::move(fields.map);
    }

    static void Relink(T& value, const Relinker& relinker) {
        RelinkFields fields(relinker);
        value.Describe(fields);
    }
};

/// A record as one compact JSON object, with its fields in the order described.
template <Described Record>
std::string ToJson(const Record& record) {
    return WriteJson(WriteValue(record));
}

namespace detail {

template <Described Record>
std::optional<Record> ReadRecord(std::string_view text, int fewestFields, int* wholeFields) {
    const std::optional<Node> node = ParseJson(text);
    if (!node || !node->IsMap()) {
        return std::nullopt;
    }
    Record record;
    Reader reader(Reader::Source::Record);
    ReadFields fields(*node, reader);
    record.Describe(fields);
    fields.Finish();
    if (wholeFields) {
        *wholeFields = fields.FieldsRead();
    }
    return fields.FieldsRead() >= fewestFields ? std::optional(std::move(record)) : std::nullopt;
}

}  // namespace detail

/// A new record with every field that the text holds in a fitting form; none unless the text is a JSON
/// object.
template <Described Record>
std::optional<Record> FromJson(std::string_view text) {
    return detail::ReadRecord<Record>(text, 0, nullptr);
}

/// The same, and none also when not one field of the record is there whole: a stored text like that is
/// damaged, or some other thing, and would replace the record with a new one. `wholeFields` is told how many
/// are.
template <Described Record>
std::optional<Record> FromUsableJson(std::string_view text, int* wholeFields = nullptr) {
    return detail::ReadRecord<Record>(text, 1, wholeFields);
}

}  // namespace tolvane::engine

#include "engine/base/Codecs.h"
