// The five display switches: kept by the document, shown and set by the node
// editor's boxes, read by the renderer at every frame and by the pick.
#pragma once

#include "model/path_network.h"

namespace vantrel {

struct DisplaySwitches {
    bool carsVisible = true;
    bool pedsVisible = false;
    bool boatsVisible = false;
    bool mapDisabled = false;
    bool lineCapsDisabled = false;

    // Whether objects of this type are drawn (None never; a type word
    // outside the four known values always).
    bool Shows(ObjectType type) const {
        switch (type) {
            case ObjectType::None: return false;
            case ObjectType::Car: return carsVisible;
            case ObjectType::Ped: return pedsVisible;
            case ObjectType::Boat: return boatsVisible;
        }
        return true;
    }

    friend bool operator==(const DisplaySwitches&, const DisplaySwitches&) = default;
};

}  // namespace vantrel
