// The service reads the practice bases, but only the game knows the catalogues that their ids name.

#include "game/core/data/ItemsData.h"
#include "online/service/PracticeBases.h"

namespace tolvane {
namespace {

constexpr std::string_view kFile = "practice/bases.yaml";

std::vector<online::PracticeBase> Load() {
    try {
        return online::LoadPracticeBases(Content::Folder() / kFile);
    } catch (const std::runtime_error& error) {
        // Gives a failure of the service's loader the same type as other content errors.
        throw ContentError(error.what());
    }
}

void CheckPracticeBases() {
    // The file is read as nodes as well, so that an error can point to its place: base i is
    // matched with the item at index i.
    const Node& file = Content::File(kFile);
    const std::vector<online::PracticeBase> bases = Load();
    const auto items = Template<ItemsData>::Named("game_data");
    Reader reader;
    for (std::size_t i = 0; i < bases.size(); ++i) {
        for (const int id : bases[i].equipment) {
            // A negative id stands for an empty slot, like the -1 that BaseWindow::VersusData
            // writes, so it needs no catalogue entry.
            reader.Expect(id < 0 || items->GetItemByID(id), file.items.at(i),
                          Concat("a known item, not ", id));
        }
        for (const online::PracticeBase::Building& building : bases[i].buildings) {
            // Building ids have no such exception; a negative one is looked up too.
            reader.Expect(items->GetBildingByID(building.id), file.items.at(i),
                          Concat("a known building, not ", building.id));
        }
    }
    reader.Finish();
}

const ContentCheck check(CheckPracticeBases);

}  // namespace
}  // namespace tolvane
