// The check inside the editor, in the real window: the Problems panel follows
// every edit, its double-click goes to the finding, the status bar counts,
// Join Near Ends fixes the near misses in one step, its Delete is the
// command layer's, and Save and Run asks before it writes errors.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "model/check/network_check.h"
#include "model/ipl_writer.h"
#include "shell_fixture.h"
#include "tests/support/event_wait.h"
#include "tools/capacity/capacity_network.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

// Two car roads of one link each; the second starts half a unit from where
// the first ends, so the check finds one near miss and two open ends.
std::unique_ptr<PathNetwork> NearlyJoinedRoads() {
    auto net = std::make_unique<PathNetwork>();
    const float starts[] = {0.0f, 20.5f};
    for (int g = 1; g <= 2; ++g) {
        PathObject& road = net->objects[g];
        road.type = ObjectType::Car;
        const float x = starts[g - 1];
        road.nodes[0] = PathNode{1, -1, 0, x, 0, 0, 0, 1, 1, 0, 0, 1};
        road.nodes[1] = PathNode{1, 0, 0, x + 20, 0, 0, 0, 1, 1, 0, 0, 1};
    }
    net->objectCount = 2;
    return net;
}

class ProblemsTest : public ShellFixture {
protected:
    ProblemsPanel& Panel() { return *frame->problemsPanel(); }
    int Count(const char* code) {
        const check::Findings& shown = Panel().model().Findings();
        return static_cast<int>(std::count_if(shown.begin(), shown.end(), [&](const check::Finding& f) {
            return f.code == code;
        }));
    }
    // Double-clicks the first finding of `code` as a user does, and returns it.
    check::Finding DoubleClickFinding(const char* code) {
        QTreeView* list = Panel().view();
        const check::Findings& shown = Panel().model().Findings();
        const auto found = std::find_if(shown.begin(), shown.end(), [&](const check::Finding& f) {
            return f.code == code;
        });
        EXPECT_NE(found, shown.end()) << code;
        if (found == shown.end()) return {};
        const int row = static_cast<int>(found - shown.begin());
        const QModelIndex index = list->model()->index(row, ProblemsModel::kMessage);
        list->scrollTo(index);
        const QPoint at = list->visualRect(index).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        return *found;
    }
    bool ShowsTheNetworkAsItIs() {
        return !Panel().Outdated() && Panel().model().Findings() == check::CheckNetwork(view().Network());
    }
};

TEST_F(ProblemsTest, ThePanelIsDockedAtTheBottomAndFollowsEveryEdit) {
    EXPECT_EQ(frame->dockWidgetArea(&Panel()), Qt::BottomDockWidgetArea);
    EXPECT_TRUE(Panel().isVisible());
    SetNetwork(*NearlyJoinedRoads());
    EXPECT_TRUE(ShowsTheNetworkAsItIs());
    EXPECT_EQ(Count("joint-near"), 1);
    EXPECT_EQ(Count("joint-open"), 2);
    EXPECT_EQ(frame->problemsPane()->text(), "0 errors, 3 warnings");

    // Joining removes the near miss; undoing brings it back in one step.
    Trigger(kCmdJoinNearEnds);
    EXPECT_EQ(view().Network().objects[1].nodes[1].x, 20.5f) << "the finding's end moved onto the other";
    EXPECT_EQ(Count("joint-near"), 0);
    EXPECT_TRUE(ShowsTheNetworkAsItIs());
    EXPECT_EQ(frame->statusBar()->currentMessage(), "1 near end joined.");
    workspace().Undo();
    EXPECT_EQ(view().Network().objects[1].nodes[1].x, 20.0f);
    EXPECT_EQ(Count("joint-near"), 1);
    EXPECT_EQ(view().Document().UndoName(), "") << "the join was one step";

    // Joined again, a deletion of one of the joined ends leaves the other open.
    workspace().Redo();
    EXPECT_EQ(Count("joint-near"), 0);
    EXPECT_EQ(Count("joint-open"), 2);
    view().Document().DeleteNode(2, 0);
    EXPECT_TRUE(ShowsTheNetworkAsItIs());
    EXPECT_EQ(Count("joint-open"), 3);
    Trigger(kCmdJoinNearEnds);
    EXPECT_EQ(frame->statusBar()->currentMessage(), "No near ends to join.");
}

// The finding's context menu deletes the node it names through the Delete
// command, as the view's Delete key deletes the set: one step each, named
// alike, and the panel's leaves the set alone.
TEST_F(ProblemsTest, ThePanelsDeleteIsTheDeleteCommandOfTheNodeItNames) {
    SetNetwork(*NearlyJoinedRoads());
    const NodeSet set({MakeNodeRef(2, 0)});
    view().Document().SetSelectedNodes(set);
    const check::Findings& shown = Panel().model().Findings();
    const auto open = std::find_if(shown.begin(), shown.end(), [](const check::Finding& f) {
        return f.code == std::string("joint-open") && f.object == 1;
    });
    ASSERT_NE(open, shown.end());
    const int node = open->node;
    ASSERT_GE(node, 0);
    QTreeView* list = Panel().view();
    const QModelIndex index = list->model()->index(static_cast<int>(open - shown.begin()), ProblemsModel::kMessage);
    list->scrollTo(index);
    QTimer::singleShot(0, [] {
        QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 3000);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions()) {
            if (a->text() == "Delete") menu->setActiveAction(a);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at = list->visualRect(index).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    EXPECT_EQ(view().Network().objects[1].nodes[1].kind, 0) << "object 1 is down to one node";
    EXPECT_EQ(view().Network().objects[2].nodes[1].kind, 1) << "object 2 is whole";
    EXPECT_EQ(view().Document().UndoName(), "Delete Nodes");
    EXPECT_EQ(view().Document().SelectedNodes(), set);

    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_Delete);
    EXPECT_EQ(view().Network().objects[2].nodes[1].kind, 0) << "the key deleted the set";
    EXPECT_TRUE(view().Document().SelectedNodes().Empty());
    EXPECT_EQ(view().Document().UndoName(), "Delete Nodes");
    ASSERT_TRUE(workspace().Undo());
    ASSERT_TRUE(workspace().Undo());
    EXPECT_EQ(view().Network().objects[1].nodes[1].kind, 1) << "two steps, both taken back";
    EXPECT_TRUE(ShowsTheNetworkAsItIs());
}

TEST_F(ProblemsTest, JoinNearEndsJoinsEveryNearMissAsOneStep) {
    // Two pairs of roads, each pair half a unit apart, far from each other.
    auto net = NearlyJoinedRoads();
    for (int g = 3; g <= 4; ++g) {
        net->objects[g] = net->objects[g - 2];
        for (int n = 0; n < 2; ++n) net->objects[g].nodes[n].y = 500;
    }
    net->objectCount = 4;
    SetNetwork(*net);
    ASSERT_EQ(Count("joint-near"), 2);
    Trigger(kCmdJoinNearEnds);
    EXPECT_EQ(frame->statusBar()->currentMessage(), "2 near ends joined.");
    EXPECT_EQ(Count("joint-near"), 0);
    EXPECT_EQ(view().Document().UndoName(), "Join Near Ends");
    workspace().Undo();
    EXPECT_EQ(Count("joint-near"), 2) << "one undo takes both joins back";
    EXPECT_EQ(view().Document().UndoName(), "");
}

TEST_F(ProblemsTest, ADoubleClickOnAFindingSelectsAndCentresItsNode) {
    SetNetwork(*NearlyJoinedRoads());
    const check::Finding nearMiss = DoubleClickFinding("joint-near");
    EXPECT_EQ(view().CurrentSelection().selectedObject, nearMiss.object);
    EXPECT_EQ(view().CurrentSelection().selectedNode, nearMiss.node);
    const PathNode& node = view().Network().objects[nearMiss.object].nodes[nearMiss.node];
    EXPECT_EQ(view().camera.panX, -node.x);
    EXPECT_EQ(view().camera.panY, -node.y);
}

// Until there is a selection of many objects, an island's double-click
// selects its first object, whole, and centres on its first node.
TEST_F(ProblemsTest, ADoubleClickOnAnIslandSelectsItsFirstObject) {
    auto net = NearlyJoinedRoads();
    net->objects[1].nodes[1].x = 20.5f;  // joined: roads 1 and 2 are the rest
    // Apart from them, a road of one link and a lone node where it ends.
    net->objects[3].type = net->objects[4].type = ObjectType::Car;
    net->objects[3].nodes[0] = PathNode{1, -1, 0, 200, 50, 0, 0, 1, 1, 0, 0, 1};
    net->objects[3].nodes[1] = PathNode{1, 0, 0, 220, 50, 0, 0, 1, 1, 0, 0, 1};
    net->objects[4].nodes[0] = PathNode{1, -1, 0, 220, 50, 0, 0, 1, 1, 0, 0, 1};
    net->objectCount = 4;
    SetNetwork(*net);
    ASSERT_EQ(Count("island"), 1);
    const check::Finding island = DoubleClickFinding("island");
    EXPECT_EQ(island.message.substr(0, 31), "objects 3 and 4 (3 nodes) are n");
    EXPECT_EQ(view().CurrentSelection().selectedObject, 3);
    EXPECT_EQ(view().CurrentSelection().selectedNode, -1);
    EXPECT_EQ(view().camera.panX, -200.0f);
    EXPECT_EQ(view().camera.panY, -50.0f);
}

TEST_F(ProblemsTest, SortingByAColumnOrdersTheFindings) {
    SetNetwork(*NearlyJoinedRoads());
    QTreeView* list = Panel().view();
    list->sortByColumn(ProblemsModel::kCode, Qt::DescendingOrder);
    const QAbstractItemModel* sorted = list->model();
    ASSERT_EQ(sorted->rowCount(), 3);
    EXPECT_EQ(sorted->index(0, ProblemsModel::kCode).data().toString(), "joint-open");
    EXPECT_EQ(sorted->index(2, ProblemsModel::kCode).data().toString(), "joint-near");
    list->sortByColumn(ProblemsModel::kObject, Qt::DescendingOrder);
    EXPECT_EQ(sorted->index(0, ProblemsModel::kObject).data().toString(), "2");
}

TEST_F(ProblemsTest, SaveAndRunWithErrorsAsksAndNoWritesNothing) {
    auto net = NearlyJoinedRoads();
    net->objects[1].nodes[1].kind = 2;  // its links make it an end node
    SetNetwork(*net);
    const std::string file = game.File("data/maps/paths.ipl");
    const std::string old = WritePathFile(*NearlyJoinedRoads(), nullptr);
    WriteWhole(file, old);
    const check::Findings findings = check::CheckNetwork(view().Network());
    const auto errors = std::count_if(findings.begin(), findings.end(),
                                      [](const check::Finding& f) { return f.severity == check::Severity::Error; });
    ASSERT_EQ(errors, 2) << "kind-mismatch and node-order";
    EXPECT_TRUE(frame->problemsPane()->text().startsWith("2 errors,")) << frame->problemsPane()->text().toStdString();

    QString question;
    answers.Then(AnswerQuestion(QMessageBox::No, &question));
    Trigger(kCmdSaveAndRun);
    EXPECT_EQ(question, "The network has 2 errors that the game will refuse or misread. Save and Run anyway?");
    EXPECT_EQ(ReadWhole(file), old);
    EXPECT_FALSE(fs::exists(file + ".bak")) << "nothing was written";
}

// Each edit puts one more node far out of the map, so the findings of the
// network as the first edit left it differ from those of the last; a result
// of the first, arriving after the last, is out of date.
TEST_F(ProblemsTest, AtCapacityTheCheckRunsApartAndNeverShowsOldFindingsAsCurrent) {
    auto net = std::make_unique<PathNetwork>();
    capacity::FillCapacityNetwork(*net, 3);
    SetNetwork(*net);
    EXPECT_TRUE(Panel().Outdated()) << "a large network is checked in the background";
    ASSERT_EVENTUALLY_WITHIN(!Panel().Outdated(), 20000);
    EXPECT_TRUE(ShowsTheNetworkAsItIs());
    const int farBefore = Count("coord-range");

    // Whatever the checker passes on as current is what a check of the
    // network as it stands at that moment finds, and so is what the panel
    // then shows.
    ProblemsChecker* checker = frame->problemsChecker();
    int passedOn = 0;
    std::vector<std::string> stale;
    // Hears the checker after the panel, the map and the pane, and stops
    // hearing however the test ends.
    struct Watch : FindingsObserver {
        std::function<void(const check::SharedFindings&)> heard;
        ProblemsChecker* source = nullptr;
        void FindingsChecked(const check::SharedFindings& findings) override { heard(findings); }
        ~Watch() override { source->RemoveObserver(this); }
    } watch;
    watch.source = checker;
    watch.heard = [&](const check::SharedFindings& findings) {
        ++passedOn;
        const check::Findings now = check::CheckNetwork(view().Network(), checker->Options());
        if (*findings != now) stale.push_back("passed on");
        if (Panel().Outdated() || Panel().model().Findings() != now) stale.push_back("shown");
        if (frame->problemsPane()->text() != ProblemsSummary(now)) stale.push_back("summed up");
        if (!checker->Current()) stale.push_back("not current when passed on");
    };
    checker->AddObserver(&watch);

    // Edits while a check runs: the panel waits for the network as it is.
    const int kEdits = 5;
    for (int i = 0; i < kEdits; ++i) {
        PathNode node = view().Network().objects[10 + i].nodes[0];
        node.x = 9000;
        view().Document().SetNode(10 + i, 0, node);
        EXPECT_TRUE(Panel().Outdated()) << "edit " << i;
        EXPECT_FALSE(checker->Current()) << "edit " << i;
    }
    ASSERT_EVENTUALLY_WITHIN(!Panel().Outdated(), 20000);
    EXPECT_TRUE(checker->Current());
    EXPECT_TRUE(ShowsTheNetworkAsItIs());
    // The first edit's result would show one far node.
    EXPECT_EQ(Count("coord-range"), farBefore + kEdits);
    EXPECT_GE(passedOn, 1);
    EXPECT_EQ(stale, std::vector<std::string>{});
}

// File > Load makes the background check's copy ready while it reads: a
// small network first (checked at once, the copy made and not yet used),
// then two capacity files by turns, each checked apart from the copy as the
// Load left the network. A copy still holding the file before shows as the
// findings of that file.
TEST_F(ProblemsTest, EveryLoadAtCapacityIsCheckedAsItWasRead) {
    const std::string file = game.File("data/maps/paths.ipl");
    WriteWhole(file, WritePathFile(*NearlyJoinedRoads(), nullptr));
    Trigger(kCmdLoad);
    EXPECT_FALSE(Panel().Outdated()) << "a small network is checked at once";
    EXPECT_EQ(Count("joint-near"), 1);

    std::vector<check::Findings> shown;
    for (const std::uint32_t seed : {3u, 7u, 3u}) {
        auto net = std::make_unique<PathNetwork>();
        capacity::FillCapacityNetwork(*net, seed);
        net->objects[seed].nodes[0].x = 9000.0f + static_cast<float>(seed);  // far out, one per file
        WriteWhole(file, WritePathFile(*net, nullptr));
        Trigger(kCmdLoad);
        ASSERT_EQ(view().Network().objectCount, PathNetwork::kCapacity);
        EXPECT_TRUE(Panel().Outdated()) << "seed " << seed << " is checked in the background";
        ASSERT_EVENTUALLY_WITHIN(!Panel().Outdated(), 20000);
        EXPECT_TRUE(ShowsTheNetworkAsItIs()) << "seed " << seed;
        shown.push_back(Panel().model().Findings());
    }
    EXPECT_NE(shown[0], shown[1]) << "the two files' findings differ, so a stale copy would show";
    EXPECT_EQ(shown[0], shown[2]);
}

TEST_F(ProblemsTest, KeyCWithTooFewNodesSaysWhatAConnectionObjectNeeds) {
    frame->activateWindow();
    ASSERT_EVENTUALLY(frame->isActiveWindow());
    QTest::keyClick(frame->view(), Qt::Key_C);
    QTest::keyClick(frame->view(), Qt::Key_C);
    EXPECT_EQ(frame->statusBar()->currentMessage(), "A connection object joins 3 to 10 nodes");
}

// The switches of our own and the panel come back as the user left them,
// and end as they began, since the test's settings last for the whole run.
TEST_F(ProblemsTest, OurViewSwitchesAreRememberedBetweenRuns) {
    const struct {
        const char* what;
        std::function<QAction*(MainWindow&)> item;
        std::function<bool(MainWindow&)> state;
    } switches[] = {
        {"Show Problems on Map", [](MainWindow& f) { return f.findChild<QAction*>("showProblemsOnMap"); },
         [](MainWindow& f) { return f.view()->ProblemsOnMap(); }},
        {"Snap to Path Ends", [](MainWindow& f) { return f.findChild<QAction*>("snapToPathEnds"); },
         [](MainWindow& f) { return f.view()->SnapToEnds(); }},
        {"Problems", [](MainWindow& f) { return f.problemsPanel()->toggleViewAction(); },
         [](MainWindow& f) { return f.problemsPanel()->isVisible(); }},
    };
    for (const auto& sw : switches) {
        SCOPED_TRACE(sw.what);
        ASSERT_TRUE(sw.item(*frame));
        EXPECT_TRUE(sw.item(*frame)->isChecked()) << "on the first time";
        for (bool on : {false, true}) {
            if (sw.item(*frame)->isChecked() != on) sw.item(*frame)->trigger();
            EXPECT_EQ(sw.state(*frame), on);
            frame.reset();
            StartShell();
            EXPECT_EQ(sw.item(*frame)->isChecked(), on) << "the next run";
            EXPECT_EQ(sw.state(*frame), on) << "the next run";
        }
    }
}

}  // namespace
}  // namespace vantrel::test
