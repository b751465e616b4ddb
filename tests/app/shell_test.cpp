// The main window: menu, toolbar, status bar, accelerators, focus, the
// small dialogs and what screen readers see of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QThread>
#include <QToolTip>
#include <QElapsedTimer>
#include <QFontDatabase>

#include "app/about_dialog.h"
#include "app/command_ids.h"
#include "app/progress_dialog.h"
#include "app/shortcuts_dialog.h"
#include "app/toolbar_images.h"
#include "view/view_looks.h"
#include "model/ipl_writer.h"
#include "network_files.h"
#include "shell_fixture.h"
#include "view_projection.h"
#include "desktop_lock_keys.h"
#include "desktop_session.h"
#include "tests/support/event_wait.h"
#include "tests/support/same_bytes.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

using ShellTest = ShellFixture;

// One menu item as the user sees it; "-" for a separator.
struct Item {
    QString text;
    // Command id from the action's data. An action that carries no id gives 0, because toInt of an
    // empty QVariant is 0, and separators are given 0 as well.
    int command;
    // The defaults describe a plain, enabled item, so a table row spells out only the flags that
    // differ: {"Scale", 0, true, true, true} is a ticked switch and {"Undo\tCtrl+Z", kCmdEditUndo,
    // false} is greyed out.
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
};

// Lists the menu's own actions in order. A submenu counts as the one item that opens it, and the
// text keeps its ampersand and the key after the tab, so expected rows must carry them too.
std::vector<Item> ItemsOf(QMenu* menu) {
    std::vector<Item> items;
    for (QAction* a : menu->actions()) {
        // A separator's own text and flags are ignored. It takes the struct's defaults, which
        // makes it equal to a {"-", 0} row.
        if (a->isSeparator()) items.push_back({"-", 0});
        else items.push_back({a->text(), a->data().toInt(), a->isEnabled(), a->isCheckable(), a->isChecked()});
    }
    return items;
}

// Compares a menu with its table, row by row. The size is asserted first so that expected[i] stays
// in range. That assertion returns from this helper only, so the caller still goes on to the next
// menu.
void ExpectItems(QMenu* menu, const std::vector<Item>& expected) {
    const std::vector<Item> got = ItemsOf(menu);
    ASSERT_EQ(got.size(), expected.size()) << menu->title().toStdString();
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Names the menu and the position in a failure, since the texts alone don't say where a
        // row went missing.
        SCOPED_TRACE(menu->title().toStdString() + " item " + std::to_string(i));
        EXPECT_EQ(got[i].text, expected[i].text);
        EXPECT_EQ(got[i].command, expected[i].command);
        EXPECT_EQ(got[i].enabled, expected[i].enabled);
        EXPECT_EQ(got[i].checkable, expected[i].checkable);
        EXPECT_EQ(got[i].checked, expected[i].checked);
    }
}

TEST_F(ShellTest, WindowIsTitledUntitledVantrelAtItsPlaceAndSize) {
    // windowTitle() returns the raw text with Qt's [*] placeholder. The native window's title has
    // the placeholder resolved, and it vanishes while the window is not marked modified.
    EXPECT_EQ(frame->windowTitle(), "untitled[*] - vantrel");
    EXPECT_EQ(frame->windowHandle()->title(), "untitled - vantrel") << "nothing unwritten yet";
    EXPECT_EQ(frame->pos(), QPoint(10, 10)) << "the window's frame, where a window manager draws one";
    // Unlike pos(), size() leaves out the frame a window manager draws, so the two checks don't
    // measure the same rectangle.
    EXPECT_EQ(frame->size(), QSize(800, 800));
    EXPECT_EQ(frame->view()->parentWidget(), frame->centralWidget()) << "the view inside its client edge";
}

// The client edge: a sunken frame of 2 pixels around the view, its top and
// left in shadow, its bottom and right in light, as read from the screen.
TEST_F(ShellTest, TheViewHasASunkenClientEdge) {
    QWidget* edge = frame->centralWidget();
    // The view's geometry is in the coordinates of its parent, the edge widget, so 2 pixels stay
    // free on all four sides for the frame.
    EXPECT_EQ(frame->view()->geometry(), edge->rect().adjusted(2, 2, -2, -2));
    QTest::qWait(100);  // the first frame reaches the screen
    // The shot covers the whole main window, so points in the edge widget must be shifted by its
    // origin before they are looked up.
    const QImage shot = frame->screen()->grabWindow(frame->winId()).toImage();
    const QPoint origin = edge->mapTo(frame.get(), QPoint(0, 0));
    // Shadow and light are judged against the window's background grey, so the test holds for
    // other palettes as long as the frame is darker on one side and lighter on the other.
    const int ground = qGray(frame->palette().color(QPalette::Window).rgb());
    const int w = edge->width(), h = edge->height();
    // The two pixels of the frame at the middle of each side, away from the corners, where a dark
    // and a light side meet. Points are in the edge widget's coordinates.
    const struct {
        const char* side;
        QPoint outer, inner;
        bool shadow;
    } sides[] = {
        {"top", {w / 2, 0}, {w / 2, 1}, true},
        {"left", {0, h / 2}, {1, h / 2}, true},
        {"bottom", {w / 2, h - 1}, {w / 2, h - 2}, false},
        {"right", {w - 1, h / 2}, {w - 2, h / 2}, false},
    };
    for (const auto& side : sides) {
        for (QPoint p : {side.outer, side.inner}) {
            SCOPED_TRACE(testing::Message() << side.side << " at " << p.x() << "," << p.y());
            const int grey = qGray(shot.pixel(origin + p));
            if (side.shadow) {
                EXPECT_LT(grey, ground);
            } else {
                EXPECT_GT(grey, ground);
            }
        }
    }
}

TEST_F(ShellTest, MenuMatchesTheTable) {
    // A copy of the list, so taking Tools out of it below does not touch the menu bar.
    QList<QAction*> popups = frame->menuBar()->actions();
#ifdef VANTREL_TOOLS_MENU
    // Tools stands before Help where the editor runs scripts (tools_menu_test).
    ASSERT_EQ(popups.size(), 5);
    // takeAt also removes the entry, which leaves Help at index 3 and lets the checks below serve
    // builds with and without Tools.
    EXPECT_EQ(popups.takeAt(3)->text(), "&Tools");
#endif
    ASSERT_EQ(popups.size(), 4);
    EXPECT_EQ(popups[0]->text(), "&File");
    EXPECT_EQ(popups[1]->text(), "&Edit");
    EXPECT_EQ(popups[2]->text(), "&View");
    EXPECT_EQ(popups[3]->text(), "&Help");
    // Rows with command 0 that are not separators, such as "Recent Imports", are items whose
    // action carries no id.
    ExpectItems(popups[0]->menu(), {{"New", kCmdNew},
                                    {"-", 0},
                                    {"Load", kCmdLoad},
                                    {"Save", kCmdSave},
                                    {"Save and Run", kCmdSaveAndRun},
                                    {"-", 0},
                                    {"Import", kCmdImport},
                                    {"Recent Imports", 0},
                                    {"Export", kCmdExport},
                                    {"Compare With File...", 0},
                                    {"Merge Mod...", 0},
                                    {"-", 0},
                                    {"Options", kCmdOptions},
                                    {"-", 0},
                                    {"E&xit", kCmdAppExit}});
    // Undo and Redo are greyed because nothing has been done yet. The key after the tab is part of
    // the text, and not every bound key is written there: Duplicate runs on Ctrl+J but shows no
    // key.
    ExpectItems(popups[1]->menu(), {{"Undo\tCtrl+Z", kCmdEditUndo, false},
                                    {"Redo\tCtrl+Y", kCmdEditRedo, false},
                                    {"Join Near Ends", kCmdJoinNearEnds},
                                    {"Find Route", kCmdFindRoute, true, true, false},
                                    {"Nothing", kCmdNothing, false},
                                    {"-", 0},
                                    {"Cut\tCtrl+X", kCmdEditCut},
                                    {"Copy\tCtrl+C", kCmdEditCopy},
                                    {"Paste\tCtrl+V", kCmdEditPaste},
                                    {"Paste in Place", kCmdPasteInPlace},
                                    {"Duplicate", kCmdDuplicate},
                                    {"-", 0},
                                    {"Select All", kCmdSelectAll},
                                    {"Select None\tEsc", kCmdSelectNone},
                                    {"Select Connected", kCmdSelectConnected},
                                    {"-", 0},
                                    {"Go to Object...", kCmdGoToObject}});
    // The last flag is the tick at a first start. Several of these switches are remembered between
    // runs, so a test that flips one has to flip it back or this table no longer matches.
    ExpectItems(popups[2]->menu(), {{"&Toolbar", kCmdViewToolbar, true, true, true},
                                    {"NodeEditor", kCmdNodeEditor, true, true, true},
                                    {"Problems", 0, true, true, true},
                                    {"-", 0},
                                    {"Show Problems on Map", 0, true, true, true},
                                    {"Snap to Path Ends", 0, true, true, true},
                                    {"Show All Links", 0, true, true, false},
                                    {"Show Lanes", 0, true, true, false},
                                    {"Colour By", 0},
                                    {"New Nodes Take Neighbour Height", 0, true, true, false},
                                    {"Scale", 0, true, true, true},
                                    {"-", 0},
                                    {"Shift+Drag Selects", kCmdBoxSelects, true, true, true},
                                    {"Click Selects", kCmdClickSelects, true, true, false},
                                    {"-", 0},
                                    {"Fit Network", kCmdFitNetwork},
                                    {"Frame Selection", kCmdFrameSelection},
                                    {"-", 0},
                                    {"Zoom toward Pointer", kCmdZoomTowardPointer, true, true, false},
                                    {"Hide Differences", 0, false}});
    ExpectItems(popups[3]->menu(), {{"&About vantrel...", kCmdAppAbout}, {"Shortcuts...", kCmdShortcuts}});
}

// Each switch of the view follows its item, off and on again.
TEST_F(ShellTest, ViewSwitchItemsTurnTheViewsMarksAndSnappingOffAndOn) {
    const struct {
        const char* item;
        // The getter that tells the switch's state in the view, kept as a member pointer so one
        // loop can check the item and the view together.
        bool (PathView::*state)() const;
    } switches[] = {{"showProblemsOnMap", &PathView::ProblemsOnMap}, {"snapToPathEnds", &PathView::SnapToEnds}};
    for (const auto& s : switches) {
        SCOPED_TRACE(s.item);
        // The item is found by its object name, not by its text or a command id; in the View
        // menu's table these switches have id 0.
        auto* item = frame->findChild<QAction*>(s.item);
        ASSERT_NE(item, nullptr);
        // Both switches start on. The two triggers below turn the switch off and on again, so the
        // loop leaves it as it was found.
        EXPECT_TRUE((frame->view()->*s.state)());
        item->trigger();
        EXPECT_FALSE(item->isChecked());
        EXPECT_FALSE((frame->view()->*s.state)());
        item->trigger();
        EXPECT_TRUE((frame->view()->*s.state)());
    }
}

// What a drag in the window snaps onto is what the node editor's type boxes
// show: peds 1 and 2 and cars 3 and 4 each end close to each other's start.
// With " Peds" ticked the ped's end snaps on; with " Cars" cleared the car's
// end follows the pointer past the hidden car's end.
TEST_F(ShellTest, ADragSnapsOntoTheEndsOfTheTypesTheNodeEditorShows) {
    auto net = std::make_unique<PathNetwork>();
    // Start points. Each object runs 60 units to the right, so ped 1 ends at (-40, -60), 30 units
    // from ped 2's start at (-40, -30), and car 3 ends at (-40, 60), 30 units from car 4's start
    // at (-40, 90).
    const struct {
        ObjectType type;
        float x, y;
    } objects[] = {{ObjectType::Ped, -100, -60}, {ObjectType::Ped, -40, -30}, {ObjectType::Car, -100, 60},
                   {ObjectType::Car, -40, 90}};
    // Objects in a network count from 1 while this table counts from 0, hence g - 1.
    for (int g = 1; g <= 4; ++g) {
        const auto& o = objects[g - 1];
        net->objects[g].type = o.type;
        net->objects[g].nodes[0] = PathNode{1, -1, 0, o.x, o.y, 0, 0, 1, 1, 0, 0, 1};
        net->objects[g].nodes[1] = PathNode{1, 0, 0, o.x + 60, o.y, 0, 0, 1, 1, 0, 0, 1};
    }
    // The count covers slots 1 to 4; slot 0 is left alone.
    net->objectCount = 4;
    SetNetwork(*net);
    ASSERT_TRUE(editor());
    PathView* v = frame->view();
    // Sends a mouse event straight to the view, handled before the call returns. Ctrl is held
    // throughout because that is the gesture that moves an object. The held argument is the state
    // after the event, so a press names the left button and a release names none.
    const auto mouse = [v](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint p) {
        QMouseEvent event(type, QPointF(p), QPointF(v->mapToGlobal(p)), button, held, Qt::ControlModifier);
        QApplication::sendEvent(v, &event);
    };
    // Projection gives fractions of a pixel while the mouse moves in whole ones, so the point is
    // rounded to the nearest pixel.
    const auto pixel = [&](float x, float y) {
        const Pixel p = Project(view(), x, y);
        return QPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    };
    // Each case drags node 1 of an object towards node 0 of the object after it, which has the
    // same type: 1 towards 2 and 3 towards 4.
    const struct {
        const char* what;
        // The click flips the box, so the cases count on the peds box starting cleared and the
        // cars box starting ticked.
        QCheckBox* box;  // clicked before the drag
        int object;
        bool snaps;
    } cases[] = {
        {"peds ticked: a ped snaps onto a ped's end", editor()->pedsBox, 1, true},
        {"cars cleared: a car never snaps onto a car's end", editor()->carsBox, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool was = c.box->isChecked();
        QTest::mouseClick(c.box, Qt::LeftButton);
        // Proves that the click reached the box; without it a missed click would show up as a
        // puzzling snap result.
        ASSERT_NE(c.box->isChecked(), was);
        // The drag works on the selected node, so the object's second node is chosen first.
        view().Document().SetSelection({c.object, 1});  // as a click on its row does
        // A copy, because the drag changes this node and the last check needs the place it came
        // from.
        const PathNode start = view().Network().objects[c.object].nodes[1];
        // The neighbour's first node, which the drag does not move, so a reference will do.
        const PathNode& target = view().Network().objects[c.object + 1].nodes[0];
        // About three units, a few pixels, from the target.
        const QPoint from = pixel(start.x, start.y), to = pixel(target.x + 2, target.y - 2);
        // Press on the node, move with the button held, release at the goal. For ped 1 that is
        // from (-40, -60) to about (-38, -32), close to the target at (-40, -30).
        mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
        mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
        const PathNode& moved = view().Network().objects[c.object].nodes[1];
        // The place without snapping is worked out from the rounded pixel and not from target.x +
        // 2, since rounding shifts the pointer a little. From the same pixel the view gets the
        // same numbers, so exact equality can be asked for.
        const WorldPoint under = v->ScreenToWorld(to.x(), to.y());
        EXPECT_EQ(moved.x, c.snaps ? target.x : under.x);
        EXPECT_EQ(moved.y, c.snaps ? target.y : under.y);
        // Only y can tell that the node moved: its start and the target share x -40, so a snap
        // leaves x unchanged.
        EXPECT_NE(moved.y, start.y) << "the drag moved the node";
    }
}

// The looks of the view: off, Type and on the first time, then as left.
TEST_F(ShellTest, LooksItemsSetTheViewAndAreRememberedBetweenRuns) {
    // Looks the item up in the current window on each call. The window is replaced further down,
    // and an action pointer kept from the old one would dangle.
    auto item = [&](const char* name) { return frame->findChild<QAction*>(name); };
    ASSERT_NE(item("showAllLinks"), nullptr);
    ASSERT_NE(item("scale"), nullptr);
    ASSERT_NE(item("showLanes"), nullptr);
    EXPECT_EQ(item("showLanes")->text(), "Show Lanes");
    EXPECT_FALSE(frame->view()->Looks().showLanes);
    EXPECT_FALSE(frame->view()->Looks().showAllLinks);
    EXPECT_EQ(frame->view()->Looks().colourBy, ColourBy::Type);
    EXPECT_TRUE(frame->view()->ScaleShown());
    QStringList fields;
    for (const ColourByChoice& c : ColourByChoices()) {
        // Object names are built from the choice's key, as in "colourBy_" plus "speed".
        QAction* choice = item((std::string("colourBy_") + c.key).c_str());
        ASSERT_NE(choice, nullptr) << c.text;
        fields << choice->text();
        // Type is the one field ticked at a first start; all the others must be clear.
        EXPECT_EQ(choice->isChecked(), c.field == ColourBy::Type) << c.text;
    }
    // Pins the texts and their order as the list of choices gives them.
    EXPECT_EQ(fields, (QStringList{"Type", "Speed", "Lanes", "Spawn Rate", "Flags", "Height"}));

    EXPECT_FALSE(frame->view()->Document().TakesNeighbourHeight());
    // From here each look is moved away from its first state: three switches go on, the scale goes
    // off and the colour changes to Speed.
    item("showAllLinks")->trigger();
    item("showLanes")->trigger();
    item("colourBy_speed")->trigger();
    item("scale")->trigger();
    item("newNodesTakeNeighbourHeight")->trigger();
    EXPECT_TRUE(frame->view()->Looks().showLanes);
    EXPECT_TRUE(frame->view()->Document().TakesNeighbourHeight());
    EXPECT_TRUE(frame->view()->Looks().showAllLinks);
    EXPECT_EQ(frame->view()->Looks().colourBy, ColourBy::Speed);
    EXPECT_FALSE(frame->view()->ScaleShown());
    EXPECT_FALSE(item("colourBy_type")->isChecked()) << "one field at a time";

    // The first window is destroyed before the second starts, so what the new one shows must have
    // come through the stored settings.
    frame.reset();
    StartShell();
    // Items and view are both checked after the restart, as a tick could be restored without being
    // applied to the view.
    EXPECT_TRUE(item("showAllLinks")->isChecked());
    EXPECT_TRUE(item("showLanes")->isChecked());
    EXPECT_TRUE(frame->view()->Looks().showLanes);
    EXPECT_TRUE(item("colourBy_speed")->isChecked());
    EXPECT_FALSE(item("scale")->isChecked());
    EXPECT_TRUE(frame->view()->Looks().showAllLinks);
    EXPECT_EQ(frame->view()->Looks().colourBy, ColourBy::Speed);
    EXPECT_FALSE(frame->view()->ScaleShown());
    EXPECT_TRUE(frame->view()->Document().TakesNeighbourHeight());

    // Back to the first run's, for the tests after this one.
    item("newNodesTakeNeighbourHeight")->trigger();
    // A trigger flips a switch, so this puts back the first state only because the steps above
    // left each switch changed. The colour is picked by name instead.
    item("showAllLinks")->trigger();
    item("showLanes")->trigger();
    item("colourBy_type")->trigger();
    item("scale")->trigger();
    // Another restart, to show that the restored first state is stored as well and is what a later
    // test will start with.
    frame.reset();
    StartShell();
    EXPECT_FALSE(frame->view()->Looks().showAllLinks);
    EXPECT_FALSE(frame->view()->Looks().showLanes);
    EXPECT_EQ(frame->view()->Looks().colourBy, ColourBy::Type);
    EXPECT_TRUE(frame->view()->ScaleShown());
    EXPECT_FALSE(frame->view()->Document().TakesNeighbourHeight());
}

TEST_F(ShellTest, ToolbarTogglesFromTheViewMenuAndComesBackAtTheTop) {
    QAction* toggle = frame->action(kCmdViewToolbar);
    // First trigger hides the bar, the second shows it again. The tick has to follow the bar both
    // times.
    toggle->trigger();
    EXPECT_FALSE(frame->toolBar()->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    EXPECT_TRUE(frame->toolBar()->isVisible());
    EXPECT_TRUE(toggle->isChecked());
    // The bar must return to the area it was docked in and not come back floating or at another
    // edge.
    EXPECT_EQ(frame->toolBarArea(frame->toolBar()), Qt::TopToolBarArea);
}

TEST_F(ShellTest, NodeEditorItemOpensAnotherEditorAndStaysChecked) {
    ASSERT_EQ(EditorsOpen(), 1);
    // Kept to tell the editors apart: after the command, NodeEditor() must name another dialog.
    QDialog* first = workspace().NodeEditor();
    Trigger(kCmdNodeEditor);
    EXPECT_EQ(EditorsOpen(), 2);
    EXPECT_NE(workspace().NodeEditor(), first);
    // A trigger flips the tick of a checkable item, yet with editors open the item has to read as
    // ticked.
    EXPECT_TRUE(frame->action(kCmdNodeEditor)->isChecked());
}

TEST_F(ShellTest, ToolbarHoldsTheSevenButtonsInOrder) {
    QToolBar* bar = frame->toolBar();
    EXPECT_TRUE(bar->isMovable());
    EXPECT_TRUE(bar->isFloatable());
    EXPECT_EQ(bar->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_EQ(frame->toolBarArea(bar), Qt::TopToolBarArea);

    std::vector<int> order;
    // Separators become 0, so the grouping of the buttons is compared along with their order:
    // seven commands and three gaps.
    for (QAction* a : bar->actions()) order.push_back(a->isSeparator() ? 0 : a->data().toInt());
    EXPECT_EQ(order, (std::vector<int>{kCmdNew, 0, kCmdLoad, kCmdSaveAndRun, 0, kCmdImport, kCmdExport, 0,
                                       kCmdOptions, kCmdAppExit}));
    for (QAction* a : bar->actions()) {
        if (a->isSeparator()) continue;
        SCOPED_TRACE(a->text().toStdString());
        // QIcon does not scale a pixmap up to the size asked for, so the size check below fails
        // for an image drawn smaller than 72 by 20.
        const QImage image = a->icon().pixmap(QSize(72, 20)).toImage();
        EXPECT_EQ(image.size(), QSize(72, 20));
        // The name is written in dark letters on a clear ground.
        int ink = 0;
        // Counts pixels that are more than half opaque and dark. A transparent pixel can have dark
        // colour values, so alpha has to be tested too.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 128 && qGray(image.pixel(x, y)) < 100) ++ink;
        // 20 of the 1440 pixels is a low bar: it tells a written name from an empty image without
        // depending on the font.
        EXPECT_GT(ink, 20);
        // Menu and toolbar share the action, so the picture of the name must be switched off in
        // the menu or the name would stand there twice.
        EXPECT_FALSE(a->isIconVisibleInMenu());
    }
}

TEST_F(ShellTest, OnlyTheFrameworkCommandsHavePromptsAndEveryButtonAToolTip) {
    struct Expect {
        int command;
        QString prompt;
        QString tip;
    };
    // Only Exit has a prompt for the status bar, while all seven have a tip. The tip's wording is
    // therefore checked apart from the status tip.
    const Expect kExpected[] = {
        {kCmdNew, "", "New: empty the network"},
        {kCmdLoad, "", "Load: read the game's data/maps/paths.ipl"},
        {kCmdSaveAndRun, "", "Save and Run: write the game's file, keeping paths.ipl.bak, and start the game"},
        {kCmdImport, "", "Import: add the objects of another IPL file"},
        {kCmdExport, "", "Export: write the network to an IPL file"},
        {kCmdOptions, "", "Options: the game folder"},
        {kCmdAppExit, "Quit the application; prompts to save documents", "Exit"},
    };
    for (const Expect& e : kExpected) {
        SCOPED_TRACE(e.command);
        QAction* a = frame->action(e.command);
        EXPECT_EQ(a->statusTip(), e.prompt);
        // The button the toolbar made for this action; it is null for an action that is not on the
        // bar, hence the assertion.
        QWidget* button = frame->toolBar()->widgetForAction(a);
        ASSERT_TRUE(button);
        QToolTip::hideText();
        // A help event sent directly asks for the tip at once, without the pointer resting on the
        // button for the usual delay.
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(button, &help);
        EXPECT_EQ(QToolTip::isVisible(), !e.tip.isEmpty());
        if (!e.tip.isEmpty()) {
            // The text is what ties the tip to this button, as Qt may keep an earlier tip up for a
            // moment after hideText.
            EXPECT_EQ(QToolTip::text(), e.tip);
        }
        QToolTip::hideText();
    }
    // These two commands have no button on the bar, so only their prompts are checked.
    EXPECT_EQ(frame->action(kCmdAppAbout)->statusTip(), "Display program information, version number and copyright");
    EXPECT_EQ(frame->action(kCmdViewToolbar)->statusTip(), "Show or hide the toolbar");
}

TEST_F(ShellTest, StatusBarShowsReadyAndThePromptUnderThePointerAndNoneForOurCommandsWithinHalfASecond) {
    QLabel* pane = frame->messagePane();
    EXPECT_EQ(pane->text(), "Ready");
    EXPECT_TRUE(pane->isVisible());
    QWidget* exitButton = frame->toolBar()->widgetForAction(frame->action(kCmdAppExit));
    // Really moves the pointer. The prompt follows through the event loop, so the next check waits
    // for it.
    QTest::mouseMove(exitButton, QPoint(10, 10));
    const QString exitPrompt("Quit the application; prompts to save documents");
    EXPECT_EVENTUALLY_EQ(pane->text(), exitPrompt);
    EXPECT_TRUE(pane->isVisible());
    // By default QStatusBar shows a status tip as a temporary message, which hides the ordinary
    // panes. An empty message together with a visible pane shows that the prompt was written into
    // the pane itself.
    EXPECT_EQ(frame->statusBar()->currentMessage(), QString()) << "the prompt stands in the pane";
    // Leaving the button must bring "Ready" back, which also gives the Load button below a known
    // start.
    QTest::mouseMove(frame->view(), QPoint(300, 300));
    EXPECT_EVENTUALLY_EQ(pane->text(), QString("Ready"));
    EXPECT_TRUE(pane->isVisible());

    QWidget* loadButton = frame->toolBar()->widgetForAction(frame->action(kCmdLoad));
    QTest::mouseMove(loadButton, QPoint(10, 10));
    // To show that nothing happens, the condition is watched for the whole 500 ms. A single look
    // right after the move could come before a late prompt.
    EXPECT_FALSE(HappensWithin(500, [&] { return pane->text() != "Ready" || !pane->isVisible(); }))
        << "our commands have no prompt: " << pane->text().toStdString();
}

// The leftmost column of dark text in the status bar's message pane, read
// from the screen; -1 when there is none.
int LeftmostTextColumn(MainWindow& frame) {
    // Columns are counted from the status bar's left edge, not from the pane's, so results are
    // only good for comparing with each other.
    QStatusBar* bar = frame.statusBar();
    // The other panes stand right of the message pane, or in rows below it.
    const QRect pane(frame.messagePane()->mapTo(bar, QPoint(0, 0)), frame.messagePane()->size());
    const QPoint origin = bar->mapToGlobal(QPoint(0, 0));
    // Reads the screen itself, so it sees what was painted and not what the label holds.
    // QRect::right() is the last column inside, so the width needs one more: a pane of 100 pixels
    // at x 2 ends at 101 and the shot is 102 wide.
    const QImage shot = frame.screen()->grabWindow(0, origin.x(), origin.y(), pane.right() + 1, bar->height()).toImage();
    // Goes column by column, so the first hit is the leftmost. The top and bottom 2 rows are left
    // out to skip the pane's frame, and y is also held inside the shot in case it is shorter.
    for (int x = 0; x < shot.width(); ++x)
        for (int y = pane.top() + 2; y <= pane.bottom() - 2 && y < shot.height(); ++y)
            // Frames are lighter than the text; a thin stem drawn with
            // grey edges (wine's U) still reaches below 128.
            if (qGray(shot.pixel(x, y)) < 128) return x;
    // A failed grab ends here too, since an empty image has width 0.
    return -1;
}

// Items highlighted with the keys: a prompt stands where "Ready" does, and an
// item without one leaves the pane blank until the menu closes.
TEST_F(ShellTest, MenuItemsShowTheirPromptWhereReadyStandsAndOursNone) {
    if (!XTestAvailable()) GTEST_SKIP() << "needs the X server's XTest extension";
    // A step to undo and one to redo, so both items can be highlighted.
    PathNetwork network;
    // Car becomes Ped, then Boat, and one undo returns to Ped. That leaves one step behind to undo
    // and one ahead to redo.
    network.objectCount = 1;
    network.objects[1].type = ObjectType::Car;
    SetNetwork(network);
    view().Document().SetObjectType(1, ObjectType::Ped);
    view().Document().SetObjectType(1, ObjectType::Boat);
    view().Document().Undo();
    ASSERT_TRUE(frame->action(kCmdEditUndo)->isEnabled());
    ASSERT_TRUE(frame->action(kCmdEditRedo)->isEnabled());

    // The keys go through the X server to whichever window has the focus, so this one must be
    // active first.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QLabel* pane = frame->messagePane();
    // The result is dropped on purpose: the assertion below reports a missing text with a clearer
    // message.
    static_cast<void>(QTest::qWaitFor([&] { return LeftmostTextColumn(*frame) >= 0; }, 5000));
    // The reference column for all the prompts, measured from "Ready" on the screen so that no
    // font metrics are assumed.
    const int ready = LeftmostTextColumn(*frame);
    ASSERT_GE(ready, 0) << "no \"Ready\" on the screen";

    struct Step {
        // Keys pressed together as one chord, by their X names.
        std::vector<const char*> keys;
        const char* item;
        QString prompt;  // what the pane says; empty: blank
    };
    // Each step starts from the highlight the step before left, so the order matters and a new
    // item on this path needs its own row. Separators take no key press: one Down goes from New to
    // Load. Right opens the next menu at its first item.
    std::vector<Step> steps = {
        {{"Alt_L", "f"}, "New", ""},
        {{"Down"}, "Load", ""},
        {{"Down"}, "Save", ""},
        {{"Down"}, "Save and Run", ""},
        {{"Down"}, "Import", ""},
        {{"Down"}, "Recent Imports", ""},
        {{"Down"}, "Export", ""},
        {{"Down"}, "Compare With File...", ""},
        {{"Down"}, "Merge Mod...", ""},
        {{"Down"}, "Options", ""},
        {{"Down"}, "Exit", "Quit the application; prompts to save documents"},
        {{"Right"}, "Undo", "Undo the last action"},
        {{"Down"}, "Redo", "Redo the previously undone action"},
        {{"Down"}, "Join Near Ends", ""},
        {{"Down"}, "Find Route", "Show the shortest way between two nodes you click; Esc ends"},
        {{"Right"}, "Toolbar", "Show or hide the toolbar"},
        {{"Down"}, "NodeEditor", ""},
        {{"Down"}, "Problems", ""},
#ifdef VANTREL_TOOLS_MENU
        {{"Right"}, "Run Script...", "Run a Lua script on the network, as one undo step"},
        {{"Down"}, "Recent Scripts", ""},
        {{"Down"}, "No Scripts in the Scripts Folder", ""},
        {{"Down"}, "Open Scripts Folder", "Show the folder whose scripts this menu lists"},
        {{"Down"}, "Script Console", "Show or hide the console that runs a line of Lua on the network"},
#endif
        {{"Right"}, "About", "Display program information, version number and copyright"},
        {{"Down"}, "Shortcuts...", ""},
        {{"Escape"}, "the menu closed", "Ready"},
        {{"Escape"}, "the menu bar left", "Ready"},
    };
    // Windows' style stops on disabled items, Fusion passes over them.
    if (!frame->style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled)) {
        // Where disabled items are passed over, one Down goes from Recent Scripts straight to Open
        // Scripts Folder. Left in the list, this row would put the steps after it one key press
        // off. In a build without Tools there is no such row and nothing is erased.
        std::erase_if(steps, [](const Step& step) { return !std::strcmp(step.item, "No Scripts in the Scripts Folder"); });
    }
    for (const auto& step : steps) {
        SCOPED_TRACE(step.item);
        PressChord(step.keys);
        // Waits for the label's text and for its paint, as the screen lags behind the label. The
        // result is dropped because the checks after it say which of the two is wrong.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                const int left = LeftmostTextColumn(*frame);
                // A blank pane must have no dark column at all. A prompt may start one pixel to
                // either side, so with "Ready" at column 6, columns 5 to 7 pass.
                return pane->text() == step.prompt && (step.prompt.isEmpty() ? left < 0 : std::abs(left - ready) <= 1);
            },
            5000));
        EXPECT_EQ(pane->text().toStdString(), step.prompt.toStdString());
        EXPECT_TRUE(pane->isVisible());
        // Measured once more, so that a timeout reports the column that was really there.
        const int left = LeftmostTextColumn(*frame);
        if (step.prompt.isEmpty()) {
            EXPECT_EQ(left, -1) << "something is written in the pane";
        } else {
            // Letters' side bearings differ by a pixel at most.
            EXPECT_NEAR(left, ready, 1) << "the prompt does not start where \"Ready\" does";
        }
    }
}

// The lock states come from the X server's keyboard, set here through XKB.
class LockKeysReset {
public:
    // Runs on any way out of the test, a failed assertion included. The lock state belongs to the
    // X server and would otherwise outlive the test and change later typing. Why it failed is
    // dropped, since a destructor has no use for it.
    ~LockKeysReset() {
        std::string why;
        SetLockKeys(false, false, why);
    }
};

TEST_F(ShellTest, IndicatorPanesShowTheRealLockStates) {
    std::string why;
    // Also the probe for whether lock keys can be set at all: without that the test is skipped and
    // no reset object is made.
    if (!SetLockKeys(false, false, why)) GTEST_SKIP() << "cannot set the lock keys: " << why;
    LockKeysReset reset;

    QLabel* cap = frame->indicatorPane(59137);
    QLabel* num = frame->indicatorPane(59138);
    QLabel* scrl = frame->indicatorPane(59139);
    ASSERT_TRUE(cap && num && scrl);
    // The group's direct children only; what is compared below is their order in that list, not
    // their place on the screen.
    const QList<QWidget*> order = frame->statusBar()->findChild<QWidget*>("StatusPaneGroup")->findChildren<QWidget*>(
        QString(), Qt::FindDirectChildrenOnly);
    EXPECT_LT(order.indexOf(cap), order.indexOf(num));
    EXPECT_LT(order.indexOf(num), order.indexOf(scrl));

    struct Case {
        bool caps, num;
    };
    // All four pairs of Caps and Num. Scroll Lock is not driven here, so its pane has to stay
    // blank throughout.
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        // Shows the case as two digits: "10" is Caps on and Num off.
        SCOPED_TRACE(std::to_string(c.caps) + std::to_string(c.num));
        ASSERT_TRUE(SetLockKeys(c.caps, c.num, why)) << why;
        // Asks the window to read the states now, so the test need not wait for it to notice the
        // change.
        frame->UpdateIndicators();
        EXPECT_EQ(cap->text(), c.caps ? "CAP" : "");
        EXPECT_EQ(num->text(), c.num ? "NUM" : "");
        EXPECT_EQ(scrl->text(), "");
    }
}

// Counts the keys that reach a widget; the modifier keys themselves do
// reach the view, as they do without accelerators.
class KeyCounter : public QObject {
public:
    // Reset by the test before each key, so a failure belongs to one key alone.
    int presses = 0;
    // Only watches: false lets each event go on to the widget, so counting does not change what
    // the view does.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        // The cast is valid because other event types have already returned.
        switch (static_cast<QKeyEvent*>(e)->key()) {
            // QTest sends Ctrl, Shift and Alt as presses of their own before the key they modify.
            // Counting them would report keys for a combination the window had taken.
            case Qt::Key_Control:
            case Qt::Key_Shift:
            case Qt::Key_Alt:
                break;
            default:
                ++presses;
        }
        return false;
    }
};

TEST_F(ShellTest, ViewHasTheFocus) {
    frame->activateWindow();
    // focusWidget() is only meaningful once the window is active, and activation comes from the
    // window system some time after the request.
    ASSERT_EVENTUALLY(frame->isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), frame->view());
}

TEST_F(ShellTest, EditingAcceleratorsAreTheFramesAndNeverReachTheView) {
    frame->activateWindow();
    ASSERT_EVENTUALLY(frame->isActiveWindow());
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int command;
    };
    // Some commands have two keys, such as Ctrl+C and Ctrl+Insert for Copy. Each must fire the
    // action by itself, so one broken binding is not hidden by the other.
    const Key kKeys[] = {
        {Qt::Key_C, Qt::ControlModifier, kCmdEditCopy},      {Qt::Key_Insert, Qt::ControlModifier, kCmdEditCopy},
        {Qt::Key_V, Qt::ControlModifier, kCmdEditPaste},     {Qt::Key_Insert, Qt::ShiftModifier, kCmdEditPaste},
        {Qt::Key_X, Qt::ControlModifier, kCmdEditCut},       {Qt::Key_Delete, Qt::ShiftModifier, kCmdEditCut},
        {Qt::Key_Z, Qt::ControlModifier, kCmdEditUndo},      {Qt::Key_Backspace, Qt::AltModifier, kCmdEditUndo},
        {Qt::Key_Y, Qt::ControlModifier, kCmdEditRedo},      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, kCmdEditRedo},
        {Qt::Key_F6, Qt::NoModifier, kCmdNextPane},          {Qt::Key_F6, Qt::ShiftModifier, kCmdPrevPane},
    };
    KeyCounter counter;
    view().installEventFilter(&counter);
    // Noted before the keys, because plain c in the view starts a connection and Ctrl+C must not
    // be taken for it.
    const int connectModeBefore = view().Document().Connection().connectMode;
    for (const Key& k : kKeys) {
        SCOPED_TRACE(QKeySequence(k.key | k.modifiers).toString().toStdString());
        int fired = 0;
        QAction* a = frame->action(k.command);
        ASSERT_TRUE(a);
        // The lambda holds a reference to fired, which lives for one round of the loop, so the
        // connection has to be cut before the round ends.
        auto connection = QObject::connect(a, &QAction::triggered, [&] { ++fired; });
        counter.presses = 0;
        // The key is sent to the view and not to the frame, as when a user types. One trigger and
        // no counted press show that the window's shortcut took it first.
        QTest::keyClick(frame->view(), k.key, k.modifiers);
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(counter.presses, 0);
        QObject::disconnect(connection);
    }
    view().removeEventFilter(&counter);
    EXPECT_EQ(view().Document().Connection().connectMode, connectModeBefore) << "Ctrl+C is not the view's c key";
    EXPECT_TRUE(frame->isVisible());
}

// Help > Shortcuts is read from the window's actions: every key the window
// binds has its line there, with the menu item it runs, and no line names a
// key the window does not bind; the gestures a newcomer cannot find in a menu
// are there too.
TEST_F(ShellTest, ShortcutsListEveryKeyOfTheWindowAndOurGestures) {
    // A key bound from now on shows as well.
    auto* extra = new QAction("Extra", frame.get());
    extra->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Q));
    // Adding it to the frame makes the shortcut live, and having the frame as parent lets the
    // search through its actions find it.
    frame->addAction(extra);
    Trigger(kCmdShortcuts);
    ShortcutsDialog* dialog = nullptr;
    // The dialog does not block, so it is searched for among the top-level windows; the visibility
    // test passes over one that is closed but not yet deleted.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<ShortcutsDialog*>(w); s && s->isVisible()) dialog = s;
    ASSERT_TRUE(dialog);
    QString listed;
    // All texts in one string, for the gestures at the end, which are searched for by words and
    // not by line.
    for (QLabel* label : dialog->findChildren<QLabel*>()) listed += label->text() + "\n";
    // Each key line and what it says it does, key by key.
    std::map<QString, QString> lines;
    auto* grid = dialog->findChild<QGroupBox*>("AddedShortcuts");
    ASSERT_TRUE(grid);
    auto* layout = qobject_cast<QGridLayout*>(grid->layout());
    ASSERT_TRUE(layout);
    // A label of keys and the label telling what they do share a row of the grid, the latter in
    // column 1. The row is found from the label's place in the layout.
    for (QLabel* keys : dialog->findChildren<QLabel*>("ActionKeys")) {
        int row = 0, column = 0, rows = 0, columns = 0;
        layout->getItemPosition(layout->indexOf(keys), &row, &column, &rows, &columns);
        const auto* does = qobject_cast<QLabel*>(layout->itemAtPosition(row, 1)->widget());
        ASSERT_TRUE(does);
        // One label may hold several keys: with "Ctrl+Z, Alt+Backspace" both become entries that
        // say "Edit > Undo".
        for (const QString& key : keys->text().split(", ")) {
            EXPECT_FALSE(lines.count(key)) << key.toStdString() << " has one line";
            lines[key] = does->text();
        }
    }
    std::set<QString> bound;
    // Goes through all actions below the frame, including those in no menu. PortableText spells
    // the keys the same way on each platform and in each language.
    for (QAction* a : frame->findChildren<QAction*>()) {
        for (const QKeySequence& k : a->shortcuts()) bound.insert(k.toString(QKeySequence::PortableText));
    }
    std::set<QString> shown;
    for (const auto& [key, does] : lines) shown.insert(key);
    // Comparing sets catches both a bound key without a line and a line for a key that is not
    // bound.
    EXPECT_EQ(shown, bound);
    const std::pair<const char*, const char*> named[] = {
        {"Ctrl+C", "Edit > Copy"},          {"Ctrl+X", "Edit > Cut"},
        {"Ctrl+V", "Edit > Paste"},         {"Ctrl+S", "File > Save"},
        {"Ctrl+Shift+V", "Edit > Paste in Place"}, {"Ctrl+J", "Edit > Duplicate"},
        {"Ctrl+R", "Edit > Find Route"},    {"Ctrl+G", "Edit > Go to Object..."},
        {"Ctrl+Z", "Edit > Undo"},          {"Alt+Backspace", "Edit > Undo"},
        {"Ctrl+Shift+Z", "Edit > Redo"},    {"Home", "View > Fit Network"},
        {"F", "View > Frame Selection"},    {"Ctrl+Alt+Q", "Extra"},
    };
    // For a key with no line, lines[key] adds an empty text, so the check fails with the key's
    // name and the loop goes on.
    for (const auto& [key, does] : named) EXPECT_EQ(lines[key], does) << key;
    for (const char* gesture : {"Alt while dragging", "Join Near Ends", "Left click", "Wheel", "Shift+drag", "Esc"})
        EXPECT_TRUE(listed.contains(gesture)) << gesture;
    // The area without panels and docks; the frame is included, so title bar and OK button can
    // both be reached.
    const QRect screen = dialog->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(dialog->frameGeometry()));
}

// Esc in the view and Edit > Select None leave nothing selected: no node of
// a set, and no object either.
TEST_F(ShellTest, EscAndSelectNoneSelectNoNodeAndNoObject) {
    SetNetwork(*MakeNetwork({ObjectType::Car, ObjectType::Car, ObjectType::Car}));
    for (const bool key : {true, false}) {
        SCOPED_TRACE(key ? "Esc" : "Edit > Select None");
        // A single selection and a set of nodes from other objects are both made, because clearing
        // one would not show that the other goes too.
        view().Document().SetSelection({2, 1});
        view().Document().SetSelectedNodes(NodeSet({MakeNodeRef(1, 0), MakeNodeRef(3, 1)}));
        ASSERT_EQ(view().Document().SelectedNodes().Size(), 2u);
        if (key) {
            QTest::keyClick(&view(), Qt::Key_Escape);
        } else {
            Trigger(kCmdSelectNone);
        }
        EXPECT_TRUE(view().Document().SelectedNodes().Empty());
        // Objects count from 1, so 0 means none; nodes count from 0, so there it is -1.
        EXPECT_EQ(view().CurrentSelection().selectedObject, 0);
        EXPECT_EQ(view().CurrentSelection().selectedNode, -1);
        // Rows count from 0, so row 1 stands for object 2, the one selected above.
        EXPECT_FALSE(editor()->objectList->IsRowSelected(1)) << "the node editor marks no object";
    }
}

TEST_F(ShellTest, ShortcutsThreeTimesOpensThreeWindowsAtOnePlace) {
    // The dialogs are modeless. A modal one would hold the loop at its first round.
    for (int i = 0; i < 3; ++i) Trigger(kCmdShortcuts);
    QList<ShortcutsDialog*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<ShortcutsDialog*>(w); s && s->isVisible()) windows.append(s);
    ASSERT_EQ(windows.size(), 3);
    for (ShortcutsDialog* s : windows) {
        EXPECT_EQ(s->windowTitle(), "ShortCuts");
        // The main window starts at x 10 and is 800 wide, so 815 lies 5 pixels past 10 + 800. The
        // second and third window are not shifted from the first.
        EXPECT_EQ(s->pos(), QPoint(815, 10));
        EXPECT_FALSE(s->isModal());
        EXPECT_EQ(s->parentWidget(), frame.get());
    }
    QStringList texts;
    // Only labels that are direct children of the window are read, which leaves out the lines that
    // sit inside a group box's own layout. Spacing and spelling are compared character by
    // character.
    for (QLabel* label : windows[0]->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) texts << label->text();
    EXPECT_EQ(texts, (QStringList{
                         "RClick+MoveMouse         Zoom in/out ",
                         "LClick+MoveMouse         Move the Camera ",
                         "Double LClick                select an object ",
                         "Ctrl+MouseMove             Moving an object ",
                         "Shift+Double LClick         MatchUp 2 Nodes ",
                         "Ctrl+Shift+LClick             Change the Next Node of Specified node ",
                         "Ctrl+Double RClick          Change -1 node (red node)",
                         "1            Creats a New Car Object ",
                         "2            Creats a New Ped Object ",
                         "3            Creats a New Boat Object ",
                         "a            will add a new node to selected node ",
                         "d            will delete the selected node from object ",
                         "c            will make a Connection Object ",
                     }));
    QStringList groups;
    for (QGroupBox* g : windows[0]->findChildren<QGroupBox*>()) groups << g->title();
    EXPECT_EQ(groups, (QStringList{"Mouse", "Keyboard", "More keys and gestures"}));
    // Every line shows whole, inside the window and clear of the group frames.
    const QRect inside = windows[0]->rect();
    for (QLabel* label : windows[0]->findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        // A label narrower than its size hint would cut its text off.
        EXPECT_GE(label->width(), label->sizeHint().width());
        // The labels have different parents, so each is mapped to the window before it is
        // compared.
        const QRect box(label->mapTo(windows[0], QPoint(0, 0)), label->size());
        EXPECT_TRUE(inside.contains(box));
        int inGroups = 0;
        // Some labels lie over a group without being its children, so membership is judged by
        // position. Taking 2 pixels off each side leaves out the frame, and a label across two
        // groups, or between them, counts as 0.
        for (QGroupBox* g : windows[0]->findChildren<QGroupBox*>())
            inGroups += g->geometry().adjusted(2, 2, -2, -2).contains(box);
        EXPECT_EQ(inGroups, 1);
    }

    // OK closes one window; the others stay.
    QPushButton* ok = windows[0]->findChild<QPushButton*>();
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), "OK");
    QTest::mouseClick(ok, Qt::LeftButton);
    // The pointer is used after the click, so OK must not delete the window on the spot.
    EXPECT_FALSE(windows[0]->isVisible());
    EXPECT_TRUE(windows[1]->isVisible());
}

TEST_F(ShellTest, AboutBoxShowsOnItsOwnBackground) {
    QImage shot;
    QString title;
    QStringList texts;
    // Queued before the command, because the box is modal and Trigger only returns once it is
    // closed. The handler runs inside the box's own loop and leaves what it saw in the locals
    // above.
    answers.Then([&](QWidget* modal) {
        title = modal->windowTitle();
        for (QLabel* label : modal->findChildren<QLabel*>())
            if (!label->text().isEmpty()) texts << label->text();
        // Taken before OK is clicked, while the box is still open.
        shot = modal->grab().toImage();
        QPushButton* ok = modal->findChild<QPushButton*>();
        ASSERT_TRUE(ok);
        EXPECT_EQ(ok->text(), "Ok!");
        EXPECT_TRUE(ok->isDefault());
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    Trigger(kCmdAppAbout);
    EXPECT_EQ(title, "About Vantrel 1.0beta");
    EXPECT_TRUE(texts.contains("Vantrel Version 1.5beta"));
    // The image is still null if the handler did not run, so this also shows that the box came up.
    ASSERT_FALSE(shot.isNull());
    // Two points 3 pixels from the bottom and the left edge, to catch the background and not a
    // control.
    EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, shot.height() - 3)), QColor(250, 250, 250));
    EXPECT_EQ(QColor(shot.pixel(3, shot.height() / 2)), QColor(250, 250, 250));
}

// The toolbar's names are written in the window's own font, the system's
// interface font, whatever that is.
TEST(ToolbarImages, FollowTheApplicationsFont) {
    // The font belongs to the whole application, so it is put back before any of the comparisons
    // that follow the change.
    const QFont saved = QApplication::font();
    EXPECT_EQ(saved.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family())
        << "the window's font is the system's";
    // Another family, and bold: wine may lack the family and stand in the same one.
    QFont other = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    other.setBold(true);
    const QImage inSystemFont = ToolbarButtonImage("Save and Run").toImage();
    QApplication::setFont(other);
    const QImage inOtherFont = ToolbarButtonImage("Save and Run").toImage();
    QApplication::setFont(saved);
    EXPECT_NE(inSystemFont, inOtherFont);
    // Back in the first font the image must be the first one again, so a picture kept from the
    // other font would fail here.
    EXPECT_EQ(ToolbarButtonImage("Save and Run").toImage(), inSystemFont);
}

TEST(AboutBox, EveryControlHasTheBackground) {
    AboutDialog about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    const QImage shot = about.grab().toImage();
    for (QWidget* control : about.findChildren<QWidget*>()) {
        SCOPED_TRACE(control->metaObject()->className());
        // A control's geometry is relative to its parent, which matches the shot's coordinates for
        // direct children of the dialog. One pixel in from the corner is inside the control but
        // normally clear of its text.
        const QPoint corner = control->geometry().topLeft() + QPoint(1, 1);
        if (qobject_cast<QPushButton*>(control)) {
            EXPECT_EQ(control->palette().color(QPalette::Button), QColor(250, 250, 250));
            continue;  // the button's face is drawn by the style
        }
        EXPECT_EQ(QColor(shot.pixel(corner)), QColor(250, 250, 250));
    }
    // The icon is drawn, not left blank.
    QLabel* icon = nullptr;
    for (QLabel* label : about.findChildren<QLabel*>())
        if (!label->pixmap().isNull()) icon = label;
    ASSERT_TRUE(icon);
    // Assumes that the pixmap starts at the label's top left corner, so half its size is its
    // centre.
    const QPoint centre = icon->geometry().topLeft() + QPoint(icon->pixmap().width() / 2, icon->pixmap().height() / 2);
    EXPECT_NE(QColor(shot.pixel(centre)), QColor(250, 250, 250));
}

TEST(ProgressDialog, PaintsWhileTheOperationHoldsTheThread) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "reads the window back from the X server";
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    // From here on no event is handled, as during a read or write.
    ProgressDialog* dialog = ProgressDialog::Open(&owner);
    dialog->SetRange(100);
    // In the dialog's coordinates, the same as those of the shots below.
    const QRect bar = dialog->progress()->geometry();
    // The probes stand at 3/4 and 1/8 of the bar. On a bar 400 wide that is 300 and 50: at
    // position 50 of 100 the fill reaches 200 and covers only the early one, at 100 it covers
    // both.
    const QPoint late(bar.left() + bar.width() * 3 / 4, bar.center().y());
    const QPoint early(bar.left() + bar.width() / 8, bar.center().y());
    // Reads the window back from the X server. Grabbing the widget would paint it afresh and so
    // hide a dialog that had not drawn itself.
    auto shot = [dialog] { return dialog->screen()->grabWindow(dialog->winId()).toImage(); };
    // The dialog paints at most once a frame: each position comes a frame
    // after the last paint, as a long read's do.
    const auto aFrameLater = [dialog] { QThread::msleep(static_cast<unsigned long>(dialog->FrameMilliseconds() + 2)); };

    // Opening has just painted, so without this pause the first position would be held back and
    // not drawn.
    aFrameLater();
    dialog->SetPosition(50);
    const QImage half = shot();
    aFrameLater();
    dialog->SetPosition(100);
    const QImage full = shot();
    ASSERT_FALSE(half.isNull());
    const QColor ground = dialog->palette().color(QPalette::Window);
    EXPECT_EQ(QColor(half.pixel(2, 2)), ground) << "the dialog itself is drawn";
    EXPECT_EQ(half.pixel(early), full.pixel(early)) << "filled both times";
    EXPECT_NE(half.pixel(late), full.pixel(late)) << "the bar grew on screen";
    // A full bar has one colour at both probes, so the late one really was filled and did not just
    // change in some way.
    EXPECT_EQ(full.pixel(early), full.pixel(late));
    EXPECT_EQ(dialog->pos(), QPoint(200, 250));
    EXPECT_EQ(dialog->windowTitle(), "Loading...");
    dialog->Close();
    EXPECT_TRUE(dialog->isHidden());
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    // Only counts: returning false lets the paint go ahead.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

// A read reports every line: the bar must not take a paint for each of the
// chunks it fills, only one a frame, and what it held back it shows as soon
// as the event loop runs, and keeps when it closes.
TEST(ProgressDialog, PaintsAtMostOnceAFrameAndShowsWhatItHeldBackWhenTheLoopRuns) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "reads the window back from the X server";
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    ProgressDialog* dialog = ProgressDialog::Open(&owner);
    dialog->SetRange(1000);
    const auto shot = [dialog] { return dialog->screen()->grabWindow(dialog->winId()).toImage(); };
    // The empty bar is the reference for telling later whether a probe has been filled.
    const QImage empty = shot();
    ASSERT_FALSE(empty.isNull());
    PaintCounter counter;
    // Watches the bar alone, so paints of the dialog around it are not counted.
    dialog->progress()->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    // No event is handled in this loop, so any paint counted comes from SetPosition itself.
    for (int position = 1; position <= 1000; ++position) dialog->SetPosition(position);
    const qint64 spent = clock.elapsed();
    // One paint may come at once and then one for each full frame that passed: with frames of 16
    // ms and 40 ms spent, that is 1 + 2 = 3 for the 1000 positions.
    EXPECT_LE(counter.paints, 1 + spent / dialog->FrameMilliseconds()) << "in " << spent << " ms";
    // The position is kept even when its paint is held back.
    EXPECT_EQ(dialog->Position(), 1000);

    const QRect bar = dialog->progress()->geometry();
    const QPoint early(bar.left() + bar.width() / 8, bar.center().y());
    const QPoint late(bar.left() + bar.width() * 7 / 8, bar.center().y());
    // The comparison of the two probes below only means something if they look alike on an empty
    // bar.
    ASSERT_EQ(empty.pixel(early), empty.pixel(late)) << "an empty bar";
    // Full means that the early probe has changed from empty and the late one, at 7/8, looks the
    // same as it.
    const auto filledToTheEnd = [&] {
        const QImage shown = shot();
        return !shown.isNull() && shown.pixel(early) != empty.pixel(early) && shown.pixel(early) == shown.pixel(late);
    };
    // Waiting runs the event loop, which is what lets the held back position be painted.
    EXPECT_EVENTUALLY(filledToTheEnd());
    EXPECT_EQ(dialog->progress()->value(), 1000);

    // Positions set after the last paint are kept by the closed dialog.
    dialog->SetPosition(400);
    // Closed right after the position is set, with no turn of the event loop between, so Close
    // itself has to pass the value on to the bar.
    dialog->Close();
    EXPECT_EQ(dialog->progress()->value(), 400);
    EXPECT_TRUE(dialog->isHidden());
}

// Opened again, the dialog of an earlier operation shows as a new one: its
// place, its title and an empty bar on screen.
TEST(ProgressDialog, OpensAgainAsNew) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "reads the window back from the X server";
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    ProgressDialog* dialog = ProgressDialog::Open(&owner);
    const auto shot = [dialog] { return dialog->screen()->grabWindow(dialog->winId()).toImage(); };
    const QRect bar = dialog->progress()->geometry();
    const QPoint early(bar.left() + bar.width() / 8, bar.center().y());
    const QImage empty = shot();
    ASSERT_FALSE(empty.isNull());
    // Title, range, position and, once closed, place are all moved away from a new dialog's, so
    // the checks after Reopen can't pass on leftovers.
    dialog->SetTitle("Exporting...");
    dialog->SetRange(10);
    QThread::msleep(static_cast<unsigned long>(dialog->FrameMilliseconds() + 2));
    dialog->SetPosition(10);
    // Makes sure the bar was seen filled; otherwise the empty bar further down would prove
    // nothing.
    ASSERT_NE(shot().pixel(early), empty.pixel(early)) << "a full bar";
    dialog->Close();
    dialog->move(10, 10);

    dialog->Reopen();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->pos(), QPoint(200, 250));
    EXPECT_EQ(dialog->windowTitle(), "Loading...");
    // The range set above was 10, so 100 shows that Reopen restored the range too.
    EXPECT_EQ(dialog->progress()->maximum(), 100);
    EXPECT_EQ(dialog->progress()->value(), 0);
    EXPECT_EQ(dialog->Position(), 0);
    // No event has been handled since Reopen, so it must have painted the empty bar itself.
    EXPECT_EQ(shot().pixel(early), empty.pixel(early)) << "painted empty while the operation holds the thread";

    // It goes on as a new one: a position a frame later is painted at once.
    dialog->SetRange(100);
    // Reopen has just painted, which starts a new frame, and a position set within it would be
    // held back.
    QThread::msleep(static_cast<unsigned long>(dialog->FrameMilliseconds() + 2));
    dialog->SetPosition(100);
    EXPECT_NE(shot().pixel(early), empty.pixel(early));
    dialog->Close();
}

// Screen readers find menu items and buttons by their texts.
QStringList AccessibleNames(QObject* object) {
    // Names of the direct children as a screen reader gets them. Without an accessible interface
    // the list is empty, and a child that has none is passed over, so a caller sees a missing name
    // and not a crash.
    QStringList names;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface) return names;
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i)) names << child->text(QAccessible::Name);
    return names;
}

TEST_F(ShellTest, MenuItemsAndButtonsAreReachableByTheirTexts) {
    // The names come without the ampersand that marks the access key: "&File" reads as "File".
    const QStringList popups = AccessibleNames(frame->menuBar());
#ifdef VANTREL_TOOLS_MENU
    EXPECT_EQ(popups, (QStringList{"File", "Edit", "View", "Tools", "Help"}));
#else
    EXPECT_EQ(popups, (QStringList{"File", "Edit", "View", "Help"}));
#endif
    QMenu* file = frame->menuBar()->actions()[0]->menu();
    QStringList items = AccessibleNames(file);
    // Separators are children of the menu too, with empty names.
    items.removeAll(QString());
    EXPECT_EQ(items, (QStringList{"New", "Load", "Save", "Save and Run", "Import", "Recent Imports", "Export",
                                  "Compare With File...", "Merge Mod...", "Options", "Exit"}));

    const QStringList buttons = AccessibleNames(frame->toolBar());
    // Only asks that the names are present, as a toolbar has children besides these buttons, such
    // as its separators.
    for (const char* name : {"New", "Load", "Save and Run", "Import", "Export", "Options", "Exit"})
        EXPECT_TRUE(buttons.contains(name)) << name << " in " << buttons.join(", ").toStdString();

    AboutDialog about;
    EXPECT_TRUE(AccessibleNames(&about).contains("Ok!"));
}

TEST_F(ShellTest, CreatingAnObjectInAFullNetworkSaysSoInTheStatusBar) {
    // Only the count is raised to the capacity; the objects themselves are not filled in.
    view().Document().Rewrite([](PathNetwork& net, Selection&) { net.objectCount = PathNetwork::kCapacity; });
    frame->activateWindow();
    ASSERT_EVENTUALLY(frame->isActiveWindow());
    // The pointer is put over the view first, since a new object is placed where the pointer is.
    QTest::mouseMove(frame->view(), QPoint(200, 200));
    QTest::keyClick(frame->view(), Qt::Key_1);
    EXPECT_EQ(view().Network().objectCount, PathNetwork::kCapacity);
    // This notice is a message of the status bar, unlike the prompts, which are written into the
    // pane.
    EXPECT_TRUE(frame->statusBar()->currentMessage().contains("full")) << frame->statusBar()->currentMessage().toStdString();
}

TEST_F(ShellTest, ExitClosesTheWindowWithoutAskingWhenNothingIsUnwritten) {
    Trigger(kCmdAppExit);
    EXPECT_FALSE(frame->isVisible());
}

// Keys and the Edit menu as a user meets them: a node placed with key 1 and
// a click, deleted with D, then undone and redone step by step.
TEST_F(ShellTest, CtrlZAndCtrlYUndoAndRedoInTheWindow) {
    frame->activateWindow();
    ASSERT_EVENTUALLY(frame->isActiveWindow());
    PathView* v = frame->view();
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    // Found by command id, because the texts of these two items change with each step.
    for (QAction* a : frame->menuBar()->actions()[1]->menu()->actions()) {
        if (a->data().toInt() == kCmdEditUndo) undo = a;
        if (a->data().toInt() == kCmdEditRedo) redo = a;
    }
    ASSERT_TRUE(undo && redo);

    QTest::mouseMove(v, QPoint(200, 200));
    QTest::keyClick(v, Qt::Key_1);
    // After key 1 the new node follows the pointer until the click, so it ends up at (260, 230).
    QTest::mouseMove(v, QPoint(260, 230));
    QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, QPoint(260, 230));  // ends the placing
    ASSERT_EQ(view().Network().objectCount, 1);
    // A copy, since the deletion and the steps below change the original.
    const PathNode placed = view().Network().objects[1].nodes[0];
    QTest::keyClick(v, Qt::Key_D);
    // Deleting the only node clears its kind to 0 but keeps the object, which is why the count is
    // still 1 after "redo the deletion" below.
    ASSERT_EQ(view().Network().objects[1].nodes[0].kind, 0);

    // Two steps are on the stack, the creation and then the deletion. The table goes back through
    // both, tries one undo too many, and goes forward again. Each row gives the count, the node's
    // kind and both menu texts after its key, and between them all the undo and redo keys are
    // used.
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int count;
        float kind;
        const char* undoText;
        const char* redoText;
    } steps[] = {
        {"undo the deletion", Qt::Key_Z, Qt::ControlModifier, 1, 1, "Undo Create Object\tCtrl+Z",
         "Redo Delete Node\tCtrl+Y"},
        {"undo the creation", Qt::Key_Backspace, Qt::AltModifier, 0, 0, "Undo\tCtrl+Z", "Redo Create Object\tCtrl+Y"},
        {"nothing left to undo", Qt::Key_Z, Qt::ControlModifier, 0, 0, "Undo\tCtrl+Z", "Redo Create Object\tCtrl+Y"},
        {"redo the creation", Qt::Key_Y, Qt::ControlModifier, 1, 1, "Undo Create Object\tCtrl+Z",
         "Redo Delete Node\tCtrl+Y"},
        {"redo the deletion", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 1, 0, "Undo Delete Node\tCtrl+Z",
         "Redo\tCtrl+Y"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        QTest::keyClick(v, step.key, step.modifiers);
        EXPECT_EQ(view().Network().objectCount, step.count);
        // Slot 1 can be read even with a count of 0. Undoing the creation has to leave it cleared.
        EXPECT_EQ(view().Network().objects[1].nodes[0].kind, step.kind);
        EXPECT_EQ(undo->text().toStdString(), step.undoText);
        EXPECT_EQ(redo->text().toStdString(), step.redoText);
        // A bare "Undo" with no step named means there is nothing to undo, so the enabled state
        // follows from the text. std::string makes this compare the characters and not the
        // pointers.
        EXPECT_EQ(undo->isEnabled(), std::string(step.undoText) != "Undo\tCtrl+Z");
        EXPECT_EQ(redo->isEnabled(), std::string(step.redoText) != "Redo\tCtrl+Y");
    }
    // The restored node is the placed one, where the click left it.
    QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier);
    // The loop ended with the deletion redone and the undo above takes it back. Comparing the
    // bytes covers all the fields of the node, not just its place.
    EXPECT_EQ(std::memcmp(&view().Network().objects[1].nodes[0], &placed, sizeof placed), 0);
    // The object list follows: one row for the one object.
    ASSERT_TRUE(editor());
    EXPECT_EQ(Rows().size(), 1u);
}

// Save writes the game's file and closes, Discard closes, Cancel keeps the
// editor open, and so does a Save that could not write.
TEST_F(ShellTest, ClosingWithUnwrittenChangesOffersSaveDiscardAndCancel) {
    frame->activateWindow();
    ASSERT_EVENTUALLY(frame->isActiveWindow());
    QTest::mouseMove(frame->view(), QPoint(200, 200));
    QTest::keyClick(frame->view(), Qt::Key_2);
    // Ends the placing started by key 2, so the ped is a finished change before the window is
    // asked to close.
    QTest::mouseClick(frame->view(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    ASSERT_TRUE(view().Document().Modified());
    const std::string gameFile = game.File("data/maps/paths.ipl");

    QString question;
    QStringList buttons;
    // Handlers must be queued before the window is closed, because the question is modal and holds
    // the call until it is answered.
    answers.Then([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_TRUE(box);
        for (QAbstractButton* b : box->buttons()) buttons << b->text().remove('&');
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Save));
        // AnswerQuestion returns a handler, which is called right here with the same box, after
        // its buttons have been noted.
        AnswerQuestion(QMessageBox::Cancel, &question)(modal);
    });
    Trigger(kCmdAppExit);
    EXPECT_EQ(question, "The network has changes that are not written to a file.");
    // The order of the buttons differs between platforms and styles, so they are sorted first.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Cancel", "Discard", "Save"}));
    EXPECT_TRUE(frame->isVisible()) << "Cancel keeps the editor open";

    // No data/maps folder: Save cannot write, says why, and the editor stays.
    QString why;
    // Two dialogs come in turn: the question, answered with Save, and then the message telling why
    // the file could not be written.
    answers.Then(AnswerQuestion(QMessageBox::Save)).Then(ReadMessage(nullptr, &why));
    frame->close();
    EXPECT_TRUE(why.contains("could not be written")) << why.toStdString();
    EXPECT_TRUE(frame->isVisible()) << "a failed Save keeps the editor open";

    // With the folder there, the same answer now succeeds. The failed try has to have left the
    // changes unwritten, or no question would come up to take this answer.
    fs::create_directories(game.File("data/maps"));
    answers.Then(AnswerQuestion(QMessageBox::Save));
    frame->close();
    EXPECT_FALSE(frame->isVisible());
    // The closed window still exists as an object, so its network can be written out again and
    // compared with the file byte for byte.
    EXPECT_SAME_BYTES(WritePathFile(view().Network(), nullptr), ReadWhole(gameFile));
    EXPECT_FALSE(view().Document().Modified());
}

TEST_F(ShellTest, ClosingWithUnwrittenChangesAndDiscardClosesWithoutWriting) {
    view().Document().Rewrite([](PathNetwork& net, Selection&) {
        net.objectCount = 1;
        net.objects[1].nodes[0] = {1, -1, 0, 5, 5, 0, 2, 0, 0, 0, 0, 0};
    });
    // An edit on top of the prepared network; the assertion below makes sure the document counts
    // as changed before the window is closed.
    view().Document().SetColumn(1, kFieldWideness, 3);
    ASSERT_TRUE(view().Document().Modified());
    answers.Then(AnswerQuestion(QMessageBox::Discard));
    frame->close();
    EXPECT_FALSE(frame->isVisible());
    // Not even the folder may appear, so this covers the file and the directories leading to it.
    EXPECT_FALSE(fs::exists(game.File("data")));
}

}  // namespace
}  // namespace vantrel::test
