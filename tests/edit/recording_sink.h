// A RefreshSink that writes each request down as a short word, so a test can
// compare the whole sequence an operation asked for.
#pragma once

#include <string>
#include <vector>

#include "edit/path_editor.h"

namespace vantrel::test {

class RecordingSink final : public RefreshSink {
public:
    void Repaint() override { log.push_back("repaint"); }
    void RefreshNodeGrid(int object) override { log.push_back("grid " + std::to_string(object)); }
    void ObjectRowAdded(int object, ObjectType type) override {
        log.push_back("row+ " + std::to_string(object) + " " + std::string(ObjectTypeText(type)) +
                      " icon " + std::to_string(ObjectTypeIcon(type)));
    }
    void ObjectRowSelected(int row) override { log.push_back("objrow " + std::to_string(row)); }
    void NodeRowSelected(int row) override { log.push_back("noderow " + std::to_string(row)); }
    void CaptureMouse() override { log.push_back("capture"); }
    void SetCursorShape(CursorShape shape) override {
        log.push_back(shape == CursorShape::Cross ? "cursor cross" : "cursor arrow");
    }
    void NetworkFull() override { log.push_back("full"); }

    std::vector<std::string> log;
};

}  // namespace vantrel::test
