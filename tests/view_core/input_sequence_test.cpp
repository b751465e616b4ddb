// Messages in the order a user's gesture delivers them.
#include <gtest/gtest.h>

#include "fake_input_host.h"

namespace vantrel::test {
namespace {

TEST(InputSequence, DoubleClickPressEndsPlacingAndStartsADragBeforeItSelects) {
    DispatchRig rig;
    rig.ops.placing = true;  // after key A: the view holds the capture
    // The flag is set directly on the fake, which logs nothing, so the TakeCapture in the expected
    // log comes from the press itself.
    rig.host.capture = true;

    rig.input.LButtonDown(at::Other);
    EXPECT_FALSE(rig.ops.placing);
    EXPECT_TRUE(rig.input.Left().down);
    rig.input.LButtonUp(at::Other);
    rig.input.LButtonDblClk(at::Other);
    rig.input.LButtonUp(at::Other);

    // The first press picks but leaves the selection alone and starts a drag. The double-click
    // brings the second pick and takes no capture, yet the release after it still logs
    // ReleaseCapture.
    EXPECT_EQ(rig.log, (Log{"Pick(40,40)", "TakeCapture", "ReleaseCapture", "Pick(40,40)", "Repaint", "ReleaseCapture"}));
    EXPECT_EQ(rig.sel.selectedObject, 2);
    EXPECT_EQ(rig.sel.selectedNode, 1);
    // No move is sent in this test, so this shift comes from the double-click's selection and not
    // from the drag.
    EXPECT_FLOAT_EQ(rig.camera.panX, -30);
}

TEST(InputSequence, DoubleClickWhileCollectingCollectsOnceAndSelectsNothing) {
    DispatchRig rig;
    rig.ops.connect.connectMode = 1;
    rig.sel = {0, -1};

    rig.input.LButtonDown(at::Other);
    rig.input.LButtonUp(at::Other);
    rig.input.LButtonDblClk(at::Other);
    rig.input.LButtonUp(at::Other);

    // Nothing is logged between the two releases: the double-click neither picks nor collects
    // again while connectMode is on.
    EXPECT_EQ(rig.log,
              (Log{"Pick(40,40)", "CollectConnectionNode(25)", "TakeCapture", "ReleaseCapture", "ReleaseCapture"}));
    EXPECT_EQ(rig.ops.connect.connectCount, 1);
    EXPECT_EQ(rig.sel.selectedObject, 0);
}

TEST(InputSequence, EveryRepeatedKeyDownCreatesOneObjectUnderTheLastMove) {
    DispatchRig rig;
    rig.input.KeyDown(kKey1);  // before any move: the top-left corner
    rig.input.KeyDown(kKey1);
    // Without a capture the move logs nothing and only changes the point the next key uses: client
    // (2, 3) is ground (20, -30), ten units a pixel with y flipped.
    rig.input.MouseMove({2, 3});
    rig.input.KeyDown(kKey1);
    rig.input.KeyDown(kKey1);
    EXPECT_EQ(rig.log, (Log{"CreateObject(Car,0,0)", "CreateObject(Car,0,0)", "CreateObject(Car,20,-30)",
                            "CreateObject(Car,20,-30)"}));
}

TEST(InputSequence, ALeftDragHoldsTheCaptureUntilRelease) {
    DispatchRig rig;
    rig.input.LButtonDown(at::Empty);
    ASSERT_TRUE(rig.host.capture);
    rig.input.MouseMove({101, 100});
    const float pannedX = rig.camera.panX;
    EXPECT_GT(pannedX, 0);
    rig.input.LButtonUp({101, 100});
    EXPECT_FALSE(rig.host.capture);
    EXPECT_EQ(rig.input.Left().last, (ClientPoint{0, 0}));

    // Cleared so that the check below sees just the move after the release, which must not repaint
    // or pan.
    rig.log.clear();
    rig.input.MouseMove({150, 120});
    EXPECT_TRUE(rig.log.empty());
    EXPECT_FLOAT_EQ(rig.camera.panX, pannedX);
    // The point is remembered even when no gesture uses it, because a later key places its object
    // there.
    EXPECT_EQ(rig.input.lastMousePoint, (ClientPoint{150, 120}));
}

TEST(InputSequence, APressThatSelectsTakesNoCaptureSoMovesDoNotPan) {
    DispatchRig rig;
    rig.input.LButtonDown(at::Own);
    EXPECT_EQ(rig.sel.selectedNode, 3);
    // With a drag running, these thirty pixels to the right would change panX.
    rig.input.MouseMove({40, 10});
    EXPECT_FLOAT_EQ(rig.camera.panX, 0);
    EXPECT_EQ(rig.log, (Log{"Pick(10,10)"}));
}

TEST(InputSequence, BothButtonsPanAndZoomUntilTheLeftReleaseDropsTheCapture) {
    DispatchRig rig;
    rig.input.RButtonDown({100, 100});
    rig.input.LButtonDown({100, 100});  // nothing there: a drag
    // One move feeds both gestures: ten pixels right pan, ten pixels up zoom.
    rig.input.MouseMove({110, 90});
    EXPECT_GT(rig.camera.panX, 0);
    EXPECT_FLOAT_EQ(rig.camera.zoom, -460);

    rig.input.LButtonUp({110, 90});
    EXPECT_TRUE(rig.input.CameraGestures().rightButtonDown);
    rig.input.MouseMove({110, 80});
    EXPECT_FLOAT_EQ(rig.camera.zoom, -460) << "no capture: the zoom waits for the next right press";

    rig.input.RButtonDown({110, 80});
    rig.input.MouseMove({110, 70});
    // Ten pixels up from the new press at y 80 add 40, four units a pixel. The move made without a
    // capture adds nothing.
    EXPECT_FLOAT_EQ(rig.camera.zoom, -420);
    rig.input.RButtonUp({110, 70});
    EXPECT_FALSE(rig.host.capture);
}

TEST(InputSequence, LettingGoOfCtrlMidDragPansFromThePress) {
    DispatchRig rig;
    rig.host.keys = keys::LCtrl;
    rig.input.LButtonDown({100, 100});
    rig.input.MouseMove({120, 100});
    EXPECT_FLOAT_EQ(rig.camera.panX, 0);

    rig.host.keys = keys::None;
    rig.input.MouseMove({130, 100});
    // The press was at x 100, so the pan covers 30 pixels, about 18.99 units. Counted from the
    // last move at 120 it would be 10 pixels, about 6.33. Moves made with Ctrl held therefore
    // leave the drag's starting point where it was.
    EXPECT_FLOAT_EQ(rig.camera.panX, 30 * 500.0f / 790) << "measured from the press, not the last move";
    EXPECT_EQ(rig.log, (Log{"Pick(100,100)", "MoveSelectedNode(1000,-1000)", "TakeCapture",
                            "MoveSelectedNode(1200,-1000)", "Repaint"}));
}

TEST(InputSequence, RightDoubleClickPicksBeforeItLooksAtTheKeys) {
    // Win32 order: press, release, double-click (no second press), release.
    DispatchRig rig;
    rig.host.keys = keys::RCtrl;
    rig.input.RButtonDown(at::Own);
    rig.input.RButtonUp(at::Own);
    rig.input.RButtonDblClk(at::Own);
    rig.input.RButtonUp(at::Own);
    // A single right press takes the capture without picking; the pick comes with the double-click
    // and supplies the object and node for MakeRootNode.
    EXPECT_EQ(rig.log, (Log{"TakeCapture", "ReleaseCapture", "Pick(10,10)", "MakeRootNode(5,3)", "ReleaseCapture"}));
    EXPECT_FALSE(rig.host.capture);
}

}  // namespace
}  // namespace vantrel::test
