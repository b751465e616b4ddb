// The node editor as one window among others, under a window manager and
// with the keys and clicks a user gives through the X server: Esc and the
// close box hide it, the View menu says so and brings it back in step with
// the network, undo and redo work from it, and its lists stay on the node the
// view shows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <cstdlib>
#include <cstring>

#include "app/command_ids.h"
#include "app/goto_dialog.h"
#include "edit/selection_queries.h"
#include "network_files.h"
#include "shell_fixture.h"
#include "tests/support/event_wait.h"
#include "view_projection.h"
#include "ui/control_ids.h"
#include "ui/report_list_view.h"
#include "desktop_session.h"

namespace vantrel::test {
namespace {

using T = ObjectType;

class NodeEditorWindowTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        if (HasFatalFailure()) return;
        if (QGuiApplication::platformName() != "xcb" || !XTestAvailable())
            GTEST_SKIP() << "gives its input through the X server's XTest extension";
        ASSERT_TRUE(std::getenv("VANTREL_WINDOW_MANAGER")) << "runs under a window manager (run-gui-test.sh)";
        SetNetwork(*MakeNetwork(std::vector<T>(8, T::Car)));
        ASSERT_TRUE(editor());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor()));
    }

    // A real click through the X server at a point of a widget.
    static void ClickOn(QWidget* widget, QPoint at) {
        const QPoint screen = widget->mapToGlobal(at);
        ClickAt(screen.x(), screen.y());
    }
    static void ClickOn(QWidget* widget) { ClickOn(widget, widget->rect().center()); }
    QLineEdit* Box(int id) { return static_cast<QLineEdit*>(editor()->Control(id)); }
    // Gives the box the focus with a click and types `text` over what it held.
    void TypeInto(int id, const char* text) {
        ClickOn(Box(id));
        ASSERT_EVENTUALLY(Box(id)->hasFocus());
        PressChord({"Control_L", "a"});
        for (const char* c = text; *c; ++c) {
            const char key[2] = {*c, 0};
            PressChord({*c == '.' ? "period" : key});
        }
        ASSERT_EVENTUALLY_EQ(Box(id)->text(), QString(text));
    }
    const PathNode& NodeOf(int g, int n) { return view().Network().objects[g].nodes[n]; }
};

TEST_F(NodeEditorWindowTest, EscHidesTheEditorAndTheViewMenuBringsItBackInStep) {
    NodeEditorDialog* shown = editor();
    QAction* item = frame->action(kCmdNodeEditor);
    ASSERT_TRUE(item->isChecked());
    TypeInto(kIdXBox, "12");
    PressChord({"Escape"});
    EXPECT_EVENTUALLY(!shown->isVisible());
    EXPECT_FALSE(item->isChecked()) << "the View menu shows the editor gone";

    // The network changes while it is hidden.
    view().Document().CreateObject(T::Boat, WorldPoint{5, 5, 0});
    view().Document().StopPlacing();

    Trigger(kCmdNodeEditor);
    ASSERT_EVENTUALLY(shown->isVisible());
    EXPECT_EQ(editor(), shown) << "the same editor comes back";
    EXPECT_EQ(EditorsOpen(), 1);
    EXPECT_TRUE(item->isChecked());
    ASSERT_EQ(shown->objectList->RowCount(), 9) << "every object is listed, the new one too";
    EXPECT_TRUE(shown->objectList->IsRowSelected(8));

    // Go to object 5, then a node of another object selected in the view:
    // the lists follow both.
    ASSERT_TRUE(view().GoToObject(5, -1));
    EXPECT_EQ(shown->listedObject, 5);
    view().Document().SetSelection({2, 0});
    EXPECT_EQ(shown->listedObject, 2);
    EXPECT_TRUE(shown->objectList->IsRowSelected(1));
    EXPECT_TRUE(shown->nodeList->IsRowSelected(0));
    EXPECT_EQ(Box(kIdXBox)->text(), "20");

    // A column heading edit writes the listed object's nodes and shows them.
    answers.Then([](QWidget* modal) {
        auto* box = modal->findChild<QLineEdit*>();
        ASSERT_TRUE(box);
        box->setText("3");
        QTest::keyClick(box, Qt::Key_Return);
    });
    QHeaderView* header = shown->nodeList->horizontalHeader();
    const int flag1 = 8;
    shown->nodeList->scrollTo(shown->nodeList->model()->index(0, flag1));  // the list scrolls sideways
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    QTest::qWait(200);  // the window manager has placed the window again
    ClickOn(header->viewport(), QPoint(header->sectionViewportPosition(flag1) + header->sectionSize(flag1) / 2,
                                       header->height() / 2));
    EXPECT_EVENTUALLY(answers.AllAnswered());
    EXPECT_EVENTUALLY_EQ(NodeOf(2, 0).flag1, 3.0f);
    EXPECT_EQ(NodeOf(2, 1).flag1, 3.0f);
    EXPECT_EQ(shown->nodeList->RowText(0, flag1), "3");
    EXPECT_EQ(shown->nodeList->RowText(1, flag1), "3");
}

TEST_F(NodeEditorWindowTest, TheCloseBoxHidesTheEditorToo) {
    NodeEditorDialog* shown = editor();
    shown->close();  // what the window manager's close box asks
    EXPECT_EVENTUALLY(!shown->isVisible());
    EXPECT_FALSE(frame->action(kCmdNodeEditor)->isChecked());
    Trigger(kCmdNodeEditor);
    EXPECT_EVENTUALLY(shown->isVisible());
    EXPECT_TRUE(frame->action(kCmdNodeEditor)->isChecked());
    // With an editor on the screen, the item opens another, as it always did.
    Trigger(kCmdNodeEditor);
    EXPECT_EQ(EditorsOpen(), 2);
}

TEST_F(NodeEditorWindowTest, UndoAndRedoWorkFromTheNodeEditor) {
    view().Document().SetSelection({2, 1});
    editor()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor()));
    TypeInto(kIdXBox, "77");
    ClickOn(static_cast<QPushButton*>(editor()->Control(kIdModify)));
    ASSERT_EVENTUALLY_EQ(NodeOf(2, 1).x, 77.0f);
    ASSERT_TRUE(QGuiApplication::focusWindow() == editor()->windowHandle()) << "the node editor keeps the keys";

    PressChord({"Control_L", "z"});
    EXPECT_EVENTUALLY_EQ(NodeOf(2, 1).x, 24.0f);
    EXPECT_EQ(Box(kIdXBox)->text(), "24") << "the box follows the undo";
    PressChord({"Control_L", "y"});
    EXPECT_EVENTUALLY_EQ(NodeOf(2, 1).x, 77.0f);
    PressChord({"Control_L", "Shift_L", "z"});  // undone again? no: nothing left to redo
    QTest::qWait(200);
    EXPECT_EQ(NodeOf(2, 1).x, 77.0f);
    PressChord({"Alt_L", "BackSpace"});
    EXPECT_EVENTUALLY_EQ(NodeOf(2, 1).x, 24.0f);
}

// After a box, a double-click on one node ends the set: Modify then writes
// that node alone. While a set stands, the node editor says how many nodes
// Modify writes, and the status bar says it after the press.
TEST_F(NodeEditorWindowTest, ADoubleClickAfterABoxEndsTheSetSoModifyWritesTheOneNode) {
    const QLabel* scope = static_cast<QLabel*>(editor()->Control(kIdModifyScope));
    view().Document().SetSelectedNodes(NodesOfObjects(view().Network(), {2, 3, 4, 5}));
    EXPECT_EQ(scope->text(), "Modify writes 8 nodes in 4 objects");
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    ASSERT_TRUE(view().FitNetwork());
    const Pixel node = Project(view(), NodeOf(5, 0).x, NodeOf(5, 0).y);
    QTest::mouseDClick(&view(), Qt::LeftButton, {}, QPoint(int(node.x), int(node.y)));
    ASSERT_EVENTUALLY_EQ(view().CurrentSelection().selectedObject, 5);
    EXPECT_EQ(view().CurrentSelection().selectedNode, 0);
    EXPECT_TRUE(view().Document().SelectedNodes().Empty()) << "the double-click ended the set";
    EXPECT_EQ(scope->text(), "");

    editor()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor()));
    TypeInto(kIdFlag3Box, "2");
    ClickOn(static_cast<QPushButton*>(editor()->Control(kIdModify)));
    ASSERT_EVENTUALLY_EQ(NodeOf(5, 0).flag3, 2.0f);
    for (int g = 2; g <= 5; ++g)
        for (int n = 0; n < 2; ++n)
            if (g != 5 || n != 0) EXPECT_EQ(NodeOf(g, n).flag3, 0.0f) << g << "/" << n;

    view().Document().SetSelectedNodes(NodesOfObjects(view().Network(), {2, 3}));
    EXPECT_EQ(scope->text(), "Modify writes 4 nodes in 2 objects");
    TypeInto(kIdFlag3Box, "1");
    ClickOn(static_cast<QPushButton*>(editor()->Control(kIdModify)));
    ASSERT_EVENTUALLY_EQ(NodeOf(3, 1).flag3, 1.0f);
    EXPECT_EQ(frame->statusBar()->currentMessage(), "Modify wrote 4 nodes in 2 objects.");
}

// A box the editor wrote has no typing of its own: the keys of undo and redo
// reach the document from it. Typing in a box is undone first.
TEST_F(NodeEditorWindowTest, UndoAndRedoReachTheDocumentFromABoxWithoutTypingOfItsOwn) {
    view().Document().SetSelection({2, 1});
    editor()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor()));
    TypeInto(kIdXBox, "77");
    ClickOn(static_cast<QPushButton*>(editor()->Control(kIdModify)));
    ASSERT_EVENTUALLY_EQ(NodeOf(2, 1).x, 77.0f);

    ClickOn(Box(kIdYBox));  // a box the editor wrote
    ASSERT_EVENTUALLY(Box(kIdYBox)->hasFocus());
    PressChord({"Control_L", "z"});
    EXPECT_EVENTUALLY_EQ(NodeOf(2, 1).x, 24.0f);
    ClickOn(Box(kIdXBox));  // written again by the undo
    ASSERT_EVENTUALLY(Box(kIdXBox)->hasFocus());
    PressChord({"Control_L", "Shift_L", "z"});
    EXPECT_EVENTUALLY_EQ(NodeOf(2, 1).x, 77.0f);

    const QString written = Box(kIdYBox)->text();
    TypeInto(kIdYBox, "5");
    PressChord({"Control_L", "z"});
    EXPECT_EVENTUALLY_EQ(Box(kIdYBox)->text(), written) << "the typing is undone first";
    QTest::qWait(200);
    EXPECT_EQ(NodeOf(2, 1).x, 77.0f) << "and the document stays";
}

// The main window's keys with Ctrl work from the node editor, right after
// Modify too, when the Modify button holds the focus.
TEST_F(NodeEditorWindowTest, TheMainWindowsKeysWorkFromTheNodeEditorAfterModify) {
    view().Document().SetSelection({2, 1});
    editor()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor()));
    TypeInto(kIdXBox, "77");
    ClickOn(static_cast<QPushButton*>(editor()->Control(kIdModify)));
    ASSERT_EVENTUALLY_EQ(NodeOf(2, 1).x, 77.0f);
    ASSERT_TRUE(QGuiApplication::focusWindow() == editor()->windowHandle());
    bool goTo = false;
    answers.Then([&](QWidget* modal) {
        goTo = qobject_cast<GoToDialog*>(modal) != nullptr;
        static_cast<QDialog*>(modal)->reject();
    });
    PressChord({"Control_L", "g"});
    EXPECT_EVENTUALLY(answers.AllAnswered());
    EXPECT_TRUE(goTo) << "Ctrl+G opened Edit > Go to Object";
}

// Minimised and restored, the view shows the network again at the camera it had.
TEST_F(NodeEditorWindowTest, TheViewRedrawsAfterMinimiseAndRestoreKeepingTheCamera) {
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    WaitForSteadyView();
    ASSERT_TRUE(view().FitNetwork());
    const Camera camera = view().camera;
    const auto shot = [this] {
        const QPoint at = view().mapTo(frame.get(), QPoint(0, 0));
        return frame->screen()
            ->grabWindow(frame->winId(), at.x(), at.y(), view().width(), view().height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    QTest::qWait(300);
    const QImage before = shot();
    const auto lit = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) > 40) return true;
        return false;
    };
    ASSERT_TRUE(lit(before)) << "the nodes show before";

    frame->showMinimized();
    ASSERT_EVENTUALLY(!WindowIsViewable(frame->winId()));
    frame->showNormal();
    frame->activateWindow();
    ASSERT_EVENTUALLY(WindowIsViewable(frame->winId()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    EXPECT_EVENTUALLY(shot() == before);
    EXPECT_EQ(view().camera.zoom, camera.zoom);
    EXPECT_EQ(view().camera.panX, camera.panX);
    EXPECT_EQ(view().camera.panY, camera.panY);
}

TEST_F(NodeEditorWindowTest, AfterKeyDTheListsTheBoxesAndTheViewShowOneNode) {
    view().Document().SetSelection({3, 1});
    ASSERT_TRUE(editor()->nodeList->IsRowSelected(1));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    view().setFocus();
    PressChord({"d"});
    ASSERT_EVENTUALLY_EQ(NodeOf(3, 1).kind, 0.0f);
    EXPECT_EQ(view().CurrentSelection().selectedObject, 3);
    EXPECT_EQ(view().CurrentSelection().selectedNode, 0);
    for (int r = 0; r < PathObject::kNodeSlots; ++r) EXPECT_EQ(editor()->nodeList->IsRowSelected(r), r == 0) << r;
    EXPECT_EQ(Box(kIdXBox)->text(), "30") << "the box shows node 0 too";
    EXPECT_EQ(editor()->nodeList->RowText(1, 1), "") << "the deleted node's row is empty";
}

TEST_F(NodeEditorWindowTest, ModifyWithNoNodeSelectedSaysSoAndWritesNothing) {
    view().Document().SetSelection({0, -1});
    const auto before = std::make_unique<PathNetwork>(view().Network());
    editor()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor()));
    TypeInto(kIdXBox, "55");
    ClickOn(static_cast<QPushButton*>(editor()->Control(kIdModify)));
    EXPECT_EVENTUALLY(frame->statusBar()->currentMessage().contains("Nothing was written"));
    EXPECT_EQ(std::memcmp(before.get(), &view().Network(), sizeof(PathNetwork)), 0);
    EXPECT_FALSE(view().Document().Modified());
}

}  // namespace
}  // namespace vantrel::test
