/*
 * Finds assets in the content files, reads them and keeps them for sharing. AssetFolder turns a
 * name into a file, or a file and a key, and AssetShelf reads the node found there and stores the
 * result by name. Reading one asset can load others, so an entry is stored before its value is
 * known.
 */
#include "engine/scene/Asset.h"

namespace tolvane::engine::detail {

const Node& AssetFolder::Find(std::string_view name) const {
    if (!manyPerFile) {
        return Content::File(Concat(path, "/", name, ".yaml"));
    }
    // The last slash divides file from key, so "ui/menu/tap" is the key tap in ui/menu.yaml.
    // Without a slash the whole name stands for both, and the check below turns it down.
    const std::size_t slash = name.rfind('/');
    const std::string file = Concat(path, "/", name.substr(0, slash), ".yaml");
    const std::string_view key = name.substr(slash + 1);
    const Node* node = Content::File(file).Find(key);
    if (!node || slash == std::string_view::npos) {
        throw ContentError(Concat(file, ": there is no '", key, "' in it; a name here is file/key"));
    }
    return *node;
}

List<std::string> AssetFolder::Names() const {
    if (!manyPerFile) {
        return Content::Names(path);
    }
    List<std::string> names;
    ContentCheck::Each(Content::Names(path), [&](const std::string& file) {
        for (const Node& member : Content::File(Concat(path, "/", file, ".yaml")).items) {
            names.push_back(Concat(file, "/", member.key));
        }
    });
    return names;
}

const AssetShelf::Entry& AssetShelf::Load(std::string_view name) {
    if (const auto found = named.find(name); found != named.end()) {
        // An entry without a value is still being read further up the call stack, so the asset has
        // been reached again from within itself, directly or through others.
        if (!found->second.value) {
            throw ContentError(Concat(folder.Find(name).Place(), ": '", name, "' includes itself"));
        }
        return found->second;
    }
    const Node& node = folder.Find(name);
    // Entered ahead of reading so that a nested Load can see it. Entries of a std::map stay where
    // they are as others are added, so this iterator and the pointers held by assets remain good.
    const auto entry = named.emplace(name, Entry{std::string(name)}).first;
    try {
        Reader reader;
        std::shared_ptr<const void> value = read(node, reader);
        reader.Finish();
        entry->second.value = std::move(value);
    } catch (...) {
        // If the empty entry stayed, the next attempt would be reported as an asset that includes
        // itself.
        named.erase(entry);
        throw;
    }
    return entry->second;
}

const AssetShelf::Entry* AssetShelf::Read(const Node& node, Reader& reader) {
    // An asset written in place is not shared: two equal descriptions make two entries. Each is
    // allocated by itself, so its address holds when the vector grows.
    if (!node.IsScalar()) {
        std::shared_ptr<const void> value = read(node, reader);
        return value ? unnamed.emplace_back(std::make_unique<Entry>(Entry{"", std::move(value)})).get()
                     : nullptr;
    }
    try {
        return &Load(node.text);
    } catch (const ContentError& error) {
        // A mistake in the named asset is passed to the reader with the node that names it.
        // Exceptions of other types go on up.
        reader.Adopt(node, error);
        return nullptr;
    }
}

void ThrowAssetIsNone() {
    throw std::logic_error("used an asset that is none");
}

}  // namespace tolvane::engine::detail
