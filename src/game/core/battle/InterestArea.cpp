/*
 * Reads a marker's settings from content and copies them field by field, leaving out the Object
 * base that Refs to the area rely on.
 */
#include "game/core/battle/InterestArea.h"

namespace tolvane {

InterestArea& InterestArea::operator=(const InterestArea& other) {
    icon = other.icon;
    distance = other.distance;
    tr = other.tr;
    active = other.active;
    return *this;
}

void InterestArea::Describe(Fields& fields) {
    fields.Required("icon", icon);
    fields.Required("distance", distance);
    fields.Required("tr", tr);
    fields.Optional("active", active);
}

}  // namespace tolvane
