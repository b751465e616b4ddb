// The options the editor remembers between runs, one struct for each kind
// (the document's switches, the view's looks, the tools' options), each
// entry with its setting key and its state before any run chose one.
#pragma once

#include "app/remembered_item.h"

namespace vantrel {

struct DocumentSwitchSettings {
    static constexpr StoredSwitch kTakeNeighbourHeight{"View/NewNodesTakeNeighbourHeight", false};
};

struct ViewLookSettings {
    static constexpr StoredSwitch kShowAllLinks{"View/ShowAllLinks", false};
    static constexpr StoredSwitch kShowLanes{"View/ShowLanes", false};
    static constexpr StoredSwitch kScale{"View/Scale", true};
    static constexpr StoredSwitch kProblemsOnMap{"View/ShowProblemsOnMap", true};
    static constexpr const char* kColourByKey = "View/ColourBy";  // a ColourByChoice's key; "type" before
};

struct ToolOptionSettings {
    static constexpr StoredSwitch kSnapToPathEnds{"View/SnapToPathEnds", true};
    static constexpr StoredSwitch kShiftDragSelects{"View/ShiftDragSelects", true};
    static constexpr StoredSwitch kClickSelects{"View/ClickSelects", false};
    static constexpr StoredSwitch kZoomTowardPointer{"View/ZoomTowardPointer", false};  // today's wheel zoom stays
};

}  // namespace vantrel
