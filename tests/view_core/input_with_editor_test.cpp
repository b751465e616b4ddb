// The dispatcher over the real editing operations: the editing state they
// leave (placing, collecting, the capture a new node takes) steers the next
// message. Placing is the document's gesture, so those cases run on one.
#include <gtest/gtest.h>

#include "edit/path_document.h"
#include "edit/path_editor.h"
#include "fake_input_host.h"

namespace vantrel::test {
namespace {

// Runs the dispatcher over a bare PathEditor, with the network and selection open for a test to
// fill by hand. Members are initialised in the order declared, so log, net, sel and camera must
// stay above the host, editor and input that are built from them.
struct EditorRig {
    Log log;
    std::unique_ptr<PathNetwork> net = std::make_unique<PathNetwork>();
    Selection sel;
    Camera camera;
    FakeInputHost host{log};
    PathEditor editor{*net, sel};
    InputDispatcher input{*net, sel, editor, camera, host};

    const PathNode& Node(int g, int n) const { return net->objects[g].nodes[n]; }
    // Sets what a pick at exactly this client point finds. A point with no entry counts as empty
    // space, which the link test relies on.
    void Pick(ClientPoint p, NodeRef first, NodeRef second = 0) { host.picks[{p.x, p.y}] = {first, second}; }
};

// Here the document is the dispatcher's editing target and also supplies the network and
// selection, so a test reads results through it. It must be declared before input, which is built
// from it.
struct DocumentRig {
    Log log;
    PathDocument document;
    Camera camera;
    FakeInputHost host{log};
    InputDispatcher input{document.Network(), document.CurrentSelection(), document, camera, host};

    const PathNetwork& Net() const { return document.Network(); }
    const Selection& Sel() const { return document.CurrentSelection(); }
    const PathNode& Node(int g, int n) const { return Net().objects[g].nodes[n]; }
};

// Ground under (x, y) is (10 x, -10 y).

TEST(InputWithEditor, ANewObjectsNodeFollowsTheMouseUntilTheNextPress) {
    DocumentRig rig;
    rig.input.MouseMove({2, 3});  // no capture: only remembered
    rig.input.KeyDown(kKey1);
    // Objects are numbered from 1, so a count of 1 means the new one is objects[1].
    ASSERT_EQ(rig.Net().objectCount, 1);
    EXPECT_EQ(rig.Net().objects[1].type, ObjectType::Car);
    EXPECT_FLOAT_EQ(rig.Node(1, 0).x, 20);
    EXPECT_FLOAT_EQ(rig.Node(1, 0).y, -30);
    EXPECT_TRUE(rig.host.capture) << "AddNode takes the capture";
    EXPECT_TRUE(rig.document.Placing());

    rig.input.MouseMove({5, 6});
    EXPECT_FLOAT_EQ(rig.Node(1, 0).x, 50);
    EXPECT_FLOAT_EQ(rig.Node(1, 0).y, -60);

    rig.input.LButtonDown({5, 6});  // ends placing, starts a pan
    EXPECT_FALSE(rig.document.Placing());
    // A node still being placed would move to x 80 here; the move goes to the pan instead.
    rig.input.MouseMove({8, 6});
    EXPECT_FLOAT_EQ(rig.Node(1, 0).x, 50) << "the node stays once placing ended";
    EXPECT_GT(rig.camera.panX, 0);
    rig.input.LButtonUp({8, 6});
    EXPECT_FALSE(rig.host.capture);
}

TEST(InputWithEditor, KeyAAddsALinkedNodeThatFollowsAndKeyDEndsPlacing) {
    DocumentRig rig;
    rig.input.KeyDown(kKey2);  // a Ped at the top-left corner's ground point
    // The Ped's node 0 is still being placed, so this move carries it to (10, -10), where the last
    // check expects it.
    rig.input.MouseMove({1, 1});
    rig.input.KeyDown(kKeyA);
    EXPECT_EQ(rig.Sel().selectedObject, 1);
    EXPECT_EQ(rig.Sel().selectedNode, 1);
    // nextNode holds a node index within the same object, so 0 is a real link to node 0; -1 means
    // no link.
    EXPECT_FLOAT_EQ(rig.Node(1, 1).nextNode, 0);
    rig.input.MouseMove({4, 4});
    EXPECT_FLOAT_EQ(rig.Node(1, 1).x, 40);
    EXPECT_EQ(rig.document.UndoName(), "Add Node") << "the moves joined the addition's step";

    rig.input.KeyDown(kKeyD);
    EXPECT_FALSE(rig.document.Placing());
    EXPECT_EQ(rig.Node(1, 1).kind, 0) << "deleted";
    // A node 0 that followed this move would land at x 70.
    rig.input.MouseMove({7, 7});
    EXPECT_FLOAT_EQ(rig.Node(1, 0).x, 10) << "the capture is still held, but nothing is placed";
}

TEST(InputWithEditor, CtrlShiftOfOneSideUnlinksAndMixedSidesMoveTheNode) {
    EditorRig rig;
    // Object 1: node 0 a root, node 1 linked to it.
    rig.net->objectCount = 1;
    // The first two values are kind and nextNode, the fourth and fifth x and y.
    rig.net->objects[1].nodes[0] = {1, -1, 0, 0, 0, 9, 0, 1, 1, 0, 0, 1};
    rig.net->objects[1].nodes[1] = {1, 0, 0, 5, 5, 9, 0, 1, 1, 0, 0, 1};
    rig.sel = {1, 1};

    rig.host.keys = keys::LCtrlRShift;
    rig.input.LButtonDown({3, 3});
    // The Ctrl press takes the capture, so without this release the last check would find it still
    // held.
    rig.input.LButtonUp({3, 3});
    EXPECT_FLOAT_EQ(rig.Node(1, 1).nextNode, 0) << "left Ctrl with right Shift is no link change";
    EXPECT_FLOAT_EQ(rig.Node(1, 1).x, 30) << "it is a Ctrl click: the node jumps to the pointer";

    rig.host.keys = keys::RCtrlRShift;
    rig.input.LButtonDown({3, 3});  // empty space
    // With both keys on the right side and nothing under the pointer, the press cuts the selected
    // node's link, making node 1 a root.
    EXPECT_FLOAT_EQ(rig.Node(1, 1).nextNode, -1);
    EXPECT_FALSE(rig.host.capture) << "a link change starts no drag";
}

TEST(InputWithEditor, CtrlRightDoubleClickReversesTheWayToTheRoot) {
    EditorRig rig;
    rig.net->objectCount = 1;
    // The links run 0 to 1 to 2, with node 2 as the root.
    rig.net->objects[1].nodes[0] = {1, 1, 0, 0, 0, 9, 0, 1, 1, 0, 0, 1};
    rig.net->objects[1].nodes[1] = {2, 2, 0, 1, 0, 9, 0, 1, 1, 0, 0, 1};
    rig.net->objects[1].nodes[2] = {1, -1, 0, 2, 0, 9, 0, 1, 1, 0, 0, 1};
    rig.sel = {1, 2};
    // The pick, not the selected node 2, decides which node becomes the root.
    rig.Pick({6, 6}, MakeNodeRef(1, 0));

    rig.host.keys = keys::LCtrl;
    rig.input.RButtonDown({6, 6});
    rig.input.RButtonUp({6, 6});
    rig.input.RButtonDblClk({6, 6});
    rig.input.RButtonUp({6, 6});
    // Each link on the way is turned round, so the chain now runs 2 to 1 to 0 and no node is cut
    // off.
    EXPECT_FLOAT_EQ(rig.Node(1, 0).nextNode, -1);
    EXPECT_FLOAT_EQ(rig.Node(1, 1).nextNode, 0);
    EXPECT_FLOAT_EQ(rig.Node(1, 2).nextNode, 1);
    EXPECT_FALSE(rig.host.capture);
}

TEST(InputWithEditor, ConnectionObjectFromPressesDoubleClicksCollectOnce) {
    EditorRig rig;
    rig.net->objectCount = 3;
    for (int g = 1; g <= 3; ++g) {
        rig.net->objects[g].type = ObjectType::Car;
        // The nodes lie at (3, 6), (6, 12) and (9, 18), while the picks sit at client (1, 0), (2,
        // 0) and (3, 0); the two are unrelated, since the fake looks picks up by pixel.
        rig.net->objects[g].nodes[0] = {1, -1, 0, 3.0f * g, 6.0f * g, 9, 0, 1, 1, 0, 0, 1};
        rig.Pick({g, 0}, MakeNodeRef(g, 0));
    }

    rig.input.KeyDown(kKeyC);
    for (int g = 1; g <= 3; ++g) {
        rig.input.LButtonDown({g, 0});
        rig.input.LButtonUp({g, 0});
    }
    rig.input.LButtonDblClk({3, 0});  // ignored while collecting
    rig.input.LButtonUp({3, 0});
    EXPECT_EQ(rig.editor.connect.connectCount, 3);
    // The first C starts collecting; this one ends it and builds the new object from the three
    // collected nodes.
    rig.input.KeyDown(kKeyC);

    ASSERT_EQ(rig.net->objectCount, 4);
    EXPECT_EQ(rig.editor.connect.connectMode, 0);
    // The expected point is the mean of the collected nodes: (3 + 6 + 9) / 3 = 6 and (6 + 12 + 18)
    // / 3 = 12.
    EXPECT_FLOAT_EQ(rig.Node(4, 0).x, 6);
    EXPECT_FLOAT_EQ(rig.Node(4, 0).y, 12);
    EXPECT_EQ(rig.sel.selectedObject, 4);
    EXPECT_EQ(rig.sel.selectedNode, 0);
}

}  // namespace
}  // namespace vantrel::test
