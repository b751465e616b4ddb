// A document with a small network of distinct values, a script run on it
// that keeps what the script printed, and an observer counting the notices.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "edit/path_document.h"
#include "script/script_run.h"

namespace vantrel::test {

class CountingObserver : public DocumentObserver {
public:
    void DocumentChanged(const PathDocument&, const DocumentChange& change) override {
        ++notices;
        last = change;
    }
    int notices = 0;
    DocumentChange last;
};

class ScriptFixture : public testing::Test {
protected:
    ScriptFixture() {
        // Object g node i: x 10g+i, y 100+i, z 9, flag1 i % 3, speed g % 4; a chain 0 -> 1 -> ... rooted at the last.
        document_.Rewrite([](PathNetwork& net, Selection& selection) {
            const ObjectType types[] = {ObjectType::Car, ObjectType::Ped, ObjectType::Boat};
            const int sizes[] = {4, 3, 2};
            for (int g = 1; g <= 3; ++g) {
                PathObject& object = net.objects[g];
                object.type = types[g - 1];
                for (int i = 0; i < sizes[g - 1]; ++i) {
                    PathNode& node = object.nodes[i];
                    node.kind = (i == 0 || i == sizes[g - 1] - 1) ? 1 : 2;
                    node.nextNode = i == sizes[g - 1] - 1 ? -1 : i + 1;
                    node.x = static_cast<float>(10 * g + i);
                    node.y = static_cast<float>(100 + i);
                    node.z = 9;
                    node.flag1 = static_cast<float>(i % 3);
                    node.flag3 = static_cast<float>(g % 4);
                    node.flag5 = 0.5f;
                }
            }
            net.objectCount = 3;
            selection = Selection{2, 1};
        });
        document_.AddObserver(&observer_);
    }
    ~ScriptFixture() override { document_.RemoveObserver(&observer_); }

    script::ScriptResult Run(const std::string& text, script::ScriptOptions options = {}) {
        printed_.clear();
        options.print = [this](const std::string& line) { printed_ += line; };
        return script::RunScript(document_, {"test.lua", text}, options);
    }
    // Runs `text` and expects it to end well.
    void RunOk(const std::string& text) {
        const script::ScriptResult result = Run(text);
        ASSERT_EQ(result.status, script::ScriptStatus::Done) << result.message;
    }
    const PathNode& Node(int g, int n) const { return document_.Network().objects[g].nodes[n]; }

    PathDocument document_;
    CountingObserver observer_;
    std::string printed_;
};

}  // namespace vantrel::test
