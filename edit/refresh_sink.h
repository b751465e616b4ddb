// What an editing operation asks the user interface to refresh, in the order
// it asks. The view implements it; tests record it.
#pragma once

#include "model/path_network.h"

namespace vantrel {

enum class CursorShape { Arrow, Cross };

// What an operation asks the user interface to refresh, in the order it asks.
class RefreshSink {
public:
    virtual ~RefreshSink() = default;
    virtual void Repaint() = 0;                      // invalidate the whole view
    virtual void RefreshNodeGrid(int object) = 0;    // node list shows object
    virtual void ObjectRowAdded(int object, ObjectType type) = 0;
    virtual void ObjectRowSelected(int row) = 0;     // row selectedObject - 1
    virtual void NodeRowSelected(int row) = 0;       // row selectedNode
    virtual void CaptureMouse() = 0;
    virtual void SetCursorShape(CursorShape shape) = 0;
    virtual void NetworkFull() = 0;                  // creation refused at capacity
};

// A sink that drops every request: for building networks without a window.
class NullRefreshSink final : public RefreshSink {
public:
    void Repaint() override {}
    void RefreshNodeGrid(int) override {}
    void ObjectRowAdded(int, ObjectType) override {}
    void ObjectRowSelected(int) override {}
    void NodeRowSelected(int) override {}
    void CaptureMouse() override {}
    void SetCursorShape(CursorShape) override {}
    void NetworkFull() override {}
};

}  // namespace vantrel
