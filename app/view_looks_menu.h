// The View menu's looks of the view: Show All Links, Show Lanes, Colour By
// and Scale, each remembered between runs.
#pragma once

class QMenu;

namespace vantrel {

class PathView;

void AddLooksItems(QMenu* viewMenu, PathView& view);

}  // namespace vantrel
