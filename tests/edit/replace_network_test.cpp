// A whole network put in place of the document's (a merge's result) is one
// undo step and one notice; undo gives the network back bit for bit, and
// the selection keeps only an object the replacement left alone.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "edit/path_document.h"
#include "tests/support/recording_observer.h"

namespace vantrel::test {
namespace {

// Objects with values of their own, so that a slot taken from the wrong
// network shows.
std::string Section(int objects) {
    std::string text = "path\r\n";
    for (int g = 0; g < objects; ++g) {
        text += std::to_string(g % 3) + ", -1\r\n";
        text += "\t1, 1, 0, " + std::to_string(16 * (g + 3)) + ", 48, 16, " + std::to_string(g + 1) + ", 1, 0, 0, 0, 0\r\n";
        text += "\t1, 0, 0, 800, " + std::to_string(16 * (g + 7)) + ", 16, 2, 0, 1, 0, 0, 0\r\n";
        for (int i = 2; i < 12; ++i) text += "\t0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n";
    }
    return text + "end\r\n";
}

bool SameTable(const PathNetwork& a, const PathNetwork& b) {
    return a.objectCount == b.objectCount && std::memcmp(a.objects.data(), b.objects.data(), sizeof a.objects) == 0;
}

class ReplaceNetworkTest : public testing::Test {
protected:
    void SetUp() override {
        document_.LoadSection(Section(4), nullptr);
        ours_ = std::make_unique<PathNetwork>(document_.Network());
    }
    PathDocument document_;
    std::unique_ptr<PathNetwork> ours_;
};

TEST_F(ReplaceNetworkTest, OneStepThatUndoesToTheSameBits) {
    struct Case {
        const char* what;
        int count;  // of the replacement
        int changed;  // an object whose node 1 moves, 0: none
    };
    for (const Case& c : {Case{"changed", 4, 2}, Case{"grown", 6, 3}, Case{"shrunk", 2, 1}}) {
        SCOPED_TRACE(c.what);
        auto merged = std::make_unique<PathNetwork>(*ours_);
        PathNetwork grown;
        ReadPathSection(Section(6), grown, ReadRules::Load, nullptr);
        for (int g = ours_->objectCount + 1; g <= c.count; ++g) merged->objects[g] = grown.objects[g];
        for (int g = c.count + 1; g <= ours_->objectCount; ++g) merged->objects[g] = PathObject{};
        merged->objectCount = c.count;
        if (c.changed) merged->objects[c.changed].nodes[1].x = 1234.5f;

        RecordingObserver notices(document_);
        ASSERT_TRUE(document_.ReplaceNetwork("Merge Mod", *merged));
        EXPECT_EQ(notices.notices.size(), 1u);
        EXPECT_EQ(document_.UndoName(), "Merge Mod");
        EXPECT_TRUE(SameTable(document_.Network(), *merged));

        // One undo, and the Load's step is next.
        ASSERT_TRUE(document_.Undo());
        EXPECT_TRUE(SameTable(document_.Network(), *ours_));
        EXPECT_EQ(document_.UndoName(), "Load");
        ASSERT_TRUE(document_.Redo());
        EXPECT_TRUE(SameTable(document_.Network(), *merged));
        ASSERT_TRUE(document_.Undo());
        EXPECT_TRUE(SameTable(document_.Network(), *ours_));
    }
}

TEST_F(ReplaceNetworkTest, NothingDifferentIsNoStep) {
    const std::size_t steps = document_.UndoHistory().Size();
    RecordingObserver notices(document_);
    EXPECT_FALSE(document_.ReplaceNetwork("Merge Mod", *ours_));
    EXPECT_EQ(document_.UndoHistory().Size(), steps);
    EXPECT_TRUE(notices.notices.empty());
}

TEST_F(ReplaceNetworkTest, TheSelectionStaysOnlyOnAnUntouchedObject) {
    auto merged = std::make_unique<PathNetwork>(*ours_);
    merged->objects[2].nodes[0].wideness = 7;
    for (const auto& [selected, kept] : {std::pair{3, true}, std::pair{2, false}}) {
        document_.SetSelection(Selection{selected, 1});
        document_.SetSelectedNodes(NodeSet({MakeNodeRef(2, 0), MakeNodeRef(3, 1)}));
        ASSERT_TRUE(document_.ReplaceNetwork("Merge Mod", *merged));
        EXPECT_EQ(document_.CurrentSelection().selectedObject, kept ? selected : 0);
        EXPECT_EQ(document_.CurrentSelection().selectedNode, kept ? 1 : -1);
        EXPECT_EQ(document_.SelectedNodes().Refs(), std::vector<NodeRef>{MakeNodeRef(3, 1)});
        // Undo gives the selection back as it was.
        ASSERT_TRUE(document_.Undo());
        EXPECT_EQ(document_.CurrentSelection().selectedObject, selected);
    }
}

}  // namespace
}  // namespace vantrel::test
