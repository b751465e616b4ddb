// What the view asks of the newest node editor, and that it asks nothing of
// one that is not there.
#include <gtest/gtest.h>

#include <QObject>
#include <QSignalSpy>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/fake_node_editor.h"
#include "view/path_view.h"

namespace vantrel::test {
namespace {

using Calls = std::vector<std::string>;

class ViewHost : public ::testing::Test {
protected:
    void SetUp() override {
        view.SetNodeEditorFactory([this](QWidget* owner, NodeEditorHost& host) -> NodeEditorPanel* {
            owners.push_back(owner);
            hosts.push_back(&host);
            panels.push_back(std::make_unique<FakeNodeEditor>());
            panels.back()->host = &host;
            return panels.back().get();
        });
    }
    FakeNodeEditor& Newest() { return *panels.back(); }
    void Fill(int objects) {
        view.Document().Rewrite([objects](PathNetwork& net, Selection&) {
            for (int g = 1; g <= objects; ++g) {
                net.objects[g].type = ObjectType::Car;
                net.objects[g].nodes[0] = PathNode{1, -1, 0, float(g), 0, 0, 0, 0, 0, 0, 0, 0};
            }
            net.objectCount = objects;
        });
    }
    void Select(Selection selection) { view.Document().SetSelection(selection); }

    std::vector<std::unique_ptr<FakeNodeEditor>> panels;  // outlive the view
    std::vector<QWidget*> owners;
    std::vector<NodeEditorHost*> hosts;
    PathView view;
};

TEST_F(ViewHost, EveryRequestIsSafeWithoutANodeEditor) {
    Fill(3);
    Select({2, 0});
    RefreshSink& sink = view;
    sink.ObjectRowAdded(4, ObjectType::Car);
    sink.ObjectRowSelected(3);
    sink.NodeRowSelected(0);
    sink.RefreshNodeGrid(2);
    view.SetObjectType(2, ObjectType::Boat);
    EXPECT_EQ(view.Network().objects[2].type, ObjectType::Boat);
    PathView bare;
    bare.OpenNodeEditor();
    EXPECT_EQ(bare.nodeEditor(), nullptr);
    const DisplaySwitches s = bare.Switches();
    EXPECT_TRUE(s.carsVisible);
    EXPECT_FALSE(s.pedsVisible || s.boatsVisible || s.mapDisabled || s.lineCapsDisabled);
    view.OnNew();
    EXPECT_EQ(view.Network().objectCount, 0);
}

TEST_F(ViewHost, OpenNodeEditorPassesTheWindowAndTheViewAndKeepsTheNewest) {
    QWidget frame;
    view.setParent(&frame);
    view.OpenNodeEditor();
    view.OpenNodeEditor();
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(owners[0], &frame);
    EXPECT_EQ(hosts[0], static_cast<NodeEditorHost*>(&view));
    EXPECT_EQ(view.nodeEditor(), panels[1].get());
    panels[0]->switches.pedsVisible = true;
    EXPECT_FALSE(view.Switches().pedsVisible);  // only the newest counts
    panels[1]->switches.boatsVisible = true;
    EXPECT_TRUE(view.Switches().boatsVisible);
    view.setParent(nullptr);
}

// A panel that is a QObject: the view forgets it when it is deleted.
class QtPanel : public QObject, public FakeNodeEditor {};

TEST_F(ViewHost, ADeletedEditorWindowIsForgotten) {
    auto* qtPanel = new QtPanel;
    view.SetNodeEditorFactory([qtPanel](QWidget*, NodeEditorHost&) -> NodeEditorPanel* { return qtPanel; });
    view.OpenNodeEditor();
    ASSERT_EQ(view.nodeEditor(), qtPanel);
    delete qtPanel;
    EXPECT_EQ(view.nodeEditor(), nullptr);
    view.RefreshNodeGrid(0);  // must not reach the deleted panel
}

TEST_F(ViewHost, RefreshNodeGrid) {
    Fill(3);
    view.OpenNodeEditor();
    const struct {
        const char* name;
        bool loading;
        int selectedNode;
        Calls expected;
    } cases[] = {
        {"no node selected", false, -1, {"WriteNodeGrid x0=2"}},
        {"a node selected", false, 3, {"WriteNodeGrid x0=2", "SelectNodeRow 3"}},
        {"while loading", true, 3, {}},
    };
    for (const auto& c : cases) {
        Newest().calls.clear();
        view.Document().SetLoading(c.loading);
        Select({1, c.selectedNode});
        view.RefreshNodeGrid(2);
        EXPECT_EQ(Newest().calls, c.expected) << c.name;
    }
    view.Document().SetLoading(false);
}

TEST_F(ViewHost, SetObjectTypeRewritesTheRowAndClearsTheSelection) {
    Fill(3);
    view.OpenNodeEditor();
    const struct {
        int g;
        ObjectType type;
        Calls expected;
    } cases[] = {
        {2, ObjectType::None, {"RewriteObjectRow 1 None"}},
        {3, ObjectType::Ped, {"RewriteObjectRow 2 Ped"}},
        {0, ObjectType::Boat, {"RewriteObjectRow -1 Boat"}},  // slot 0: no row to rewrite
    };
    for (const auto& c : cases) {
        Newest().calls.clear();
        Select({1, 2});
        view.SetObjectType(c.g, c.type);
        EXPECT_EQ(view.Network().objects[c.g].type, c.type);
        EXPECT_EQ(view.CurrentSelection().selectedObject, 0);
        EXPECT_EQ(view.CurrentSelection().selectedNode, -1);
        EXPECT_EQ(Newest().calls, c.expected);
    }
}

TEST_F(ViewHost, NewEmptiesTheNetworkAndBothListsWhileLoading) {
    Fill(5);
    view.OpenNodeEditor();
    Select({4, 0});
    view.camera = {10, 20, -300};
    view.OnNew();
    EXPECT_EQ(Newest().calls, (Calls{"DeleteAllObjectRows (loading)", "ClearNodeGrid (loading)"}));
    EXPECT_FALSE(view.Document().Loading());
    EXPECT_EQ(view.Network().objectCount, 0);
    for (int g = 1; g <= 5; ++g) EXPECT_EQ(view.Network().objects[g].nodes[0].kind, 0) << g;
    EXPECT_EQ(view.CurrentSelection().selectedObject, 0);
    EXPECT_EQ(view.CurrentSelection().selectedNode, -1);
    EXPECT_EQ(view.camera.panX, 10);  // New leaves the camera alone
    EXPECT_EQ(view.camera.zoom, -300);
}

TEST_F(ViewHost, ObjectCreationReachesTheNewestEditor) {
    view.OpenNodeEditor();
    view.Document().CreateObject(ObjectType::Boat, WorldPoint{5, 6, 0});
    ASSERT_GE(Newest().calls.size(), 2u);
    EXPECT_EQ(Newest().calls[0], "AppendObjectRow 1 Boat");
    EXPECT_EQ(Newest().calls[1], "SelectObjectRow 0");
}

TEST_F(ViewHost, AFullNetworkSaysSoInTheStatusBar) {
    view.Document().Rewrite([](PathNetwork& net, Selection&) { net.objectCount = PathNetwork::kCapacity; });
    QSignalSpy spy(&view, &PathView::statusMessage);
    view.Document().CreateObject(ObjectType::Car, WorldPoint{});
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("The network is full: 4,999 objects."));
    EXPECT_EQ(view.Network().objectCount, PathNetwork::kCapacity);
}

}  // namespace
}  // namespace vantrel::test
