#pragma once

#include <map>
#include <memory>

#include "engine/base/Fields.h"
#include "engine/scene/Content.h"

namespace tolvane::engine {

namespace detail {

/// Where the assets of one type are written.
struct AssetFolder {
    std::string_view path;
    bool manyPerFile;

    const Node& Find(std::string_view name) const;
    List<std::string> Names() const;
};

/// The assets of one type that have been loaded.
class AssetShelf : public Object {
public:
    struct Entry {
        std::string name;
        std::shared_ptr<const void> value;  ///< None while it is being read.
    };

    AssetShelf(AssetFolder folder, std::shared_ptr<const void> (*read)(const Node&, Reader&))
        : folder(folder), read(read) {}

    const Entry& Load(std::string_view name);
    /// By the name that `node` gives, or from the description that it is. Null after a mistake.
    const Entry* Read(const Node& node, Reader& reader);

    const AssetFolder folder;

private:
    std::shared_ptr<const void> (*read)(const Node&, Reader&);
    std::map<std::string, Entry, std::less<>> named;
    std::vector<std::unique_ptr<Entry>> unnamed;
};

[[noreturn]] void ThrowAssetIsNone();

}  // namespace detail

/// A shared, unchanging piece of content, loaded once and kept as long as the runtime. In a field it is
/// written as its name, or in place as a map. `T` has Describe and
///     static constexpr std::string_view kFolder = "sounds";   "ui/tap" is content/sounds/ui/tap.yaml,
/// and may have
///     static constexpr bool kManyPerFile = true;              "ui/tap" is the key tap of
///     content/sounds/ui.yaml, static std::unique_ptr<T> OfKind(std::string_view);     the subclass that the
///     key `kind` names, or null.
template <class T>
class Asset {
public:
    Asset() = default;

    /// Throws a ContentError if it is missing or has mistakes.
    static Asset Named(std::string_view name) { return Asset(&Shelf().Load(name)); }
    /// Of every asset of this type: by file name, and within a file in the order written.
    static List<std::string> Names() { return Shelf().folder.Names(); }

    /// Null when it is none.
    const T* Get() const { return entry ? static_cast<const T*>(entry->value.get()) : nullptr; }
    /// Empty when it is none, or was written in place.
    std::string_view Name() const { return entry ? std::string_view(entry->name) : std::string_view(); }
    explicit operator bool() const { return entry != nullptr; }
    const T& operator*() const { return *operator->(); }

    const T* operator->() const {
        if (!entry) [[unlikely]] {
            detail::ThrowAssetIsNone();
        }
        return Get();
    }

    bool operator==(const Asset&) const = default;

private:
    friend struct Codec<Asset>;

    struct TypedShelf final : detail::AssetShelf {
        TypedShelf() : AssetShelf({T::kFolder, requires { T::kManyPerFile;
    }}, &Asset::Read) {
}
};  // namespace tolvane::engine

explicit Asset(const detail::AssetShelf::Entry* entry) : entry(entry) {}

static detail::AssetShelf& Shelf() {
    return Runtime::Use<TypedShelf>();
}

static std::shared_ptr<const void> Read(const Node& node, Reader& reader) {
    if constexpr (requires { T::OfKind(""); }) {
        const Node* kind = node.Find("kind");
        std::shared_ptr<T> value = T::OfKind(kind ? kind->text : "");
        if (reader.Expect(value != nullptr, kind ? *kind : node, "a known kind")) {
            ReadFields fields(node, reader);
            fields.Skip("kind");
            value->Describe(fields);
            fields.Finish();
        }
        return value;
    } else {
        auto value = std::make_shared<T>();
        ReadValue(node, *value, reader);
        return value;
    }
}

const detail::AssetShelf::Entry* entry = nullptr;
}
;

template <class T>
struct Codec<Asset<T>> {
    static void Read(const Node& node, Asset<T>& asset, Reader& reader) {
        asset = Asset<T>(Asset<T>::Shelf().Read(node, reader));
    }
};

/// Has Content::Check load every asset of these types: `const RegisterAssets<Sound> registered;` in a source
/// file.
template <class... Types>
struct RegisterAssets {
    RegisterAssets() {
        (ContentCheck([] { ContentCheck::Each(Asset<Types>::Names(), &Asset<Types>::Named); }), ...);
    }
};

}  // namespace tolvane::engine
