// Placing: keys 1, 2 and 3 create a Car, Ped or Boat object and A adds a
// node after the selected one, under the pointer; the new node follows the
// pointer (the document's placing gesture) until a left press or
// double-click puts it down.
#pragma once

#include "view/tool.h"

namespace vantrel {

class PlaceTool final : public Tool {
public:
    explicit PlaceTool(ToolContext context) : c_(context) {}

    bool Press(InputState& in, MouseButton button) override;
    bool DoubleClick(InputState& in, MouseButton button) override;
    bool Key(InputState& in, int virtualKey) override;
    void Cancel() override;

private:
    // The ground point under p; when the mapping fails, the centre of the view.
    WorldPoint CreationPoint(InputState& in);
    // After a new node: capture the pointer while the node follows it.
    void FollowPlacedNode();

    ToolContext c_;
};

}  // namespace vantrel
