// The shown editor view draws and picks with the batched renderer and the
// CPU pick; switched to its references it must show and pick the same, also
// right after the network is edited in place, as the node editor does.
#include <gtest/gtest.h>

#include <QTest>

#include "tests/view/random_scene.h"
#include "tests/view/view_fixture.h"

namespace vantrel::test {
namespace {

class ViewPaths : public ::testing::TestWithParam<MapFile> {
protected:
    // Both frames of the view as it stands.
    void ExpectSameFrame(const std::string& where) {
        view_.view->UseReferenceDrawing(true);
        const QImage reference = view_.Frame();
        view_.view->UseReferenceDrawing(false);
        const QImage batched = view_.Frame();
        EXPECT_TRUE(reference == batched) << where;
    }

    void ExpectSamePicks(SceneGenerator& gen, const RandomScene& scene, const std::string& where) {
        for (const auto& [x, y] : gen.Clicks(scene, view_.view->width(), view_.view->height(), 12)) {
            view_.view->UseReferenceDrawing(true);
            const auto expected = view_.view->PickNodes(x, y);
            view_.view->UseReferenceDrawing(false);
            EXPECT_EQ(view_.view->PickNodes(x, y), expected) << where << " at " << x << ", " << y;
        }
    }

    ViewFixture view_{GetParam()};
};

TEST_P(ViewPaths, SameFramesAndPicksThroughEdits) {
    SceneGenerator gen(11);
    for (int n = 0; n < 6; ++n) {
        RandomScene scene = gen.Make(30 + 60 * n);
        view_.view->Document().Rewrite([&](PathNetwork& net, Selection& sel) {
            net = *scene.network;
            sel = scene.inputs.selection;
        });
        view_.document.SetSwitches(scene.inputs.switches);
        view_.view->camera = scene.camera;
        const std::string where = "scene " + std::to_string(n);
        ExpectSameFrame(where);
        ExpectSamePicks(gen, scene, where);

        // Edits of one object through the document, as the node editor makes them.
        PathNode node = view_.Net().objects[1].nodes[0];
        node.x += 3.5f;
        node.kind = node.kind == 1.0f ? 2.0f : 1.0f;
        view_.view->Document().SetNode(1, 0, node);
        ExpectSameFrame(where + " after moving a node");
        view_.Select({view_.Sel().selectedObject == 0 ? 1 : 0, view_.Sel().selectedNode});
        ExpectSameFrame(where + " after changing the selection");
        const bool peds = view_.view->Switches().pedsVisible;
        view_.SetSwitch(&DisplaySwitches::pedsVisible, !peds);
        ExpectSameFrame(where + " after a switch");
        // An undo of an object that is not selected: the batch must hear of it.
        view_.Select({0, -1});
        int shown = 1;
        while (shown < view_.Net().objectCount && (view_.Net().objects[shown].type != ObjectType::Car ||
                                                   view_.Net().objects[shown].nodes[0].kind == 0)) {
            ++shown;
        }
        node = view_.Net().objects[shown].nodes[0];
        node.x -= 40;
        view_.view->Document().SetNode(shown, 0, node);
        ExpectSameFrame(where + " after an edit of an unselected object");
        view_.view->Document().Undo();
        ExpectSameFrame(where + " after its undo");
        view_.view->Document().Redo();
        ExpectSameFrame(where + " after its redo");
        *scene.network = view_.Net();
        scene.inputs.selection = view_.Sel();
        ExpectSamePicks(gen, scene, where + " after the edits");
    }
}

// A drag of the selected object's node with the camera still, the rest of
// the picture kept between frames, then the camera moved.
TEST_P(ViewPaths, SameFramesThroughADragOverTheKeptPicture) {
    SceneGenerator gen(12);
    RandomScene scene = gen.Make(200);
    view_.view->Document().Rewrite([&](PathNetwork& net, Selection& sel) {
        net = *scene.network;
        sel = Selection{7, 0};
    });
    view_.view->camera = scene.camera;
    view_.view->camera.zoom = -300;
    const Camera& c = view_.view->camera;
    PathNode node = view_.Net().objects[7].nodes[0];
    view_.view->camera.panX = -node.x, view_.view->camera.panY = -node.y;
    ExpectSameFrame("before the drag");
    for (int step = 0; step < 6; ++step) {
        node.x += 4.0f * (step % 3) - 3.0f;
        node.y += 2.5f;
        view_.view->Document().SetNode(7, 0, node);
        ExpectSameFrame("drag step " + std::to_string(step) + " at zoom " + std::to_string(c.zoom));
    }
    view_.Select({7, 1});
    ExpectSameFrame("another selected node");
    view_.view->camera.panX += 15;
    ExpectSameFrame("the camera moved");
}

INSTANTIATE_TEST_SUITE_P(Maps, ViewPaths, ::testing::Values(MapFile::GreyCorners, MapFile::Missing),
                         [](const auto& info) {
                             return std::string(info.param == MapFile::Missing ? "NoMap" : "GreyCornerMap");
                         });

}  // namespace
}  // namespace vantrel::test
