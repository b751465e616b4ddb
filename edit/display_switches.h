// The five display switches: kept by the document, shown and set by the node
// editor's boxes, read by the renderer at every frame and by the pick.
#pragma once

namespace vantrel {

struct DisplaySwitches {
    bool carsVisible = true;
    bool pedsVisible = false;
    bool boatsVisible = false;
    bool mapDisabled = false;
    bool lineCapsDisabled = false;

    friend bool operator==(const DisplaySwitches&, const DisplaySwitches&) = default;
};

}  // namespace vantrel
