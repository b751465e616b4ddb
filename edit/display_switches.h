// The five display switches: held by the node editor, read by the renderer
// at every frame and by the pick.
#pragma once

namespace vantrel {

struct DisplaySwitches {
    bool carsVisible = true;
    bool pedsVisible = false;
    bool boatsVisible = false;
    bool mapDisabled = false;
    bool lineCapsDisabled = false;
};

}  // namespace vantrel
