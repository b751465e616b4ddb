// File > Compare With File... in the real window: the Differences dock lists
// what `vantrel-ipl diff --json` says for the same two networks, follows the
// user's edits (off the GUI thread at capacity), goes to a row's place on a
// double-click, and View > Hide Differences or Esc end it, taking the
// overlay off the map again.
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QThreadPool>
#include <QTreeView>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/differences_panel.h"
#include "model/compare/network_diff.h"
#include "model/ipl_writer.h"
#include "shell_fixture.h"
#include "tests/support/event_wait.h"
#include "tests/support/program_run.h"
#include "tools/capacity/capacity_network.h"

namespace vantrel::test {
namespace {

PathNode Node(float kind, float next, float x, float y, float z = 0, float flag1 = 1) {
    return PathNode{kind, next, 0, x, y, z, 0, flag1, 1, 2, 0, 1};
}

// The file: a car road, a ped road of three nodes, a boat road.
std::unique_ptr<PathNetwork> FileNetwork() {
    auto net = std::make_unique<PathNetwork>();
    net->objects[1].type = ObjectType::Car;
    net->objects[1].nodes[0] = Node(1, -1, 0, 0);
    net->objects[1].nodes[1] = Node(1, 0, 20, 0, 0.5f);
    net->objects[2].type = ObjectType::Ped;
    net->objects[2].nodes[0] = Node(1, -1, 100, 0);
    net->objects[2].nodes[1] = Node(2, 0, 100, 15);
    net->objects[2].nodes[2] = Node(1, 1, 100, 30);
    net->objects[3].type = ObjectType::Boat;
    net->objects[3].nodes[0] = Node(1, -1, -200, 50);
    net->objects[3].nodes[1] = Node(1, 0, -180, 60);
    net->objectCount = 3;
    return net;
}

// The network: a new car road first, the car road with other lanes and
// height at its node 1, the ped road one node longer; the boat road gone.
std::unique_ptr<PathNetwork> OpenNetwork() {
    const auto file = FileNetwork();
    auto net = std::make_unique<PathNetwork>();
    net->objects[1].type = ObjectType::Car;
    net->objects[1].nodes[0] = Node(1, -1, 300, 300);
    net->objects[1].nodes[1] = Node(1, 0, 320, 300);
    net->objects[2] = file->objects[1];
    net->objects[2].nodes[1].flag1 = 3;
    net->objects[2].nodes[1].z = 2.25f;
    net->objects[3] = file->objects[2];
    net->objects[3].nodes[3] = Node(1, 2, 100, 45);
    net->objects[3].nodes[2].kind = 2;
    net->objectCount = 3;
    return net;
}

// What a row says, in one form for the dock and for the tool's JSON.
struct RowFacts {
    int fileObject = 0, fileNode = -1, openObject = 0, openNode = -1;
    std::string change;
    std::optional<double> fileNumber, openNumber;
    std::string fileText, openText;
    bool operator==(const RowFacts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RowFacts& r) {
    return out << "{" << r.fileObject << "/" << r.fileNode << " " << r.openObject << "/" << r.openNode << " "
               << r.change << " " << (r.fileNumber ? std::to_string(*r.fileNumber) : "-") << " "
               << (r.openNumber ? std::to_string(*r.openNumber) : "-") << " '" << r.fileText << "' '" << r.openText
               << "'}";
}

RowFacts Facts(int fileObject, int fileNode, int openObject, int openNode, std::string change = {}) {
    RowFacts f;
    f.fileObject = fileObject, f.fileNode = fileNode, f.openObject = openObject, f.openNode = openNode;
    f.change = std::move(change);
    return f;
}

int Slot(const QJsonValue& v) { return v.isNull() ? -1 : v.toInt(); }

std::vector<RowFacts> RowsOfJson(const std::string& json) {
    const QJsonObject top = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    std::vector<RowFacts> rows;
    for (const QJsonValue& v : top["removed"].toArray()) rows.push_back(Facts(v["object"].toInt(), -1, 0, -1, "removed"));
    for (const QJsonValue& v : top["added"].toArray()) rows.push_back(Facts(0, -1, v["object"].toInt(), -1, "added"));
    for (const QJsonValue& v : top["changed"].toArray()) {
        const int a = v["object"][0].toInt(), b = v["object"][1].toInt();
        if (v.toObject().contains("type")) {
            RowFacts row = Facts(a, -1, b, -1, "type");
            row.fileNumber = v["type"][0].toDouble();
            row.openNumber = v["type"][1].toDouble();
            rows.push_back(row);
        }
        for (const QJsonValue& node : v["nodes"].toArray()) {
            RowFacts base = Facts(a, Slot(node["node"][0]), b, Slot(node["node"][1]));
            if (node.toObject().contains("removed")) {
                base.change = "node removed";
                rows.push_back(base);
            } else if (node.toObject().contains("added")) {
                base.change = "node added";
                rows.push_back(base);
            }
            for (const QJsonValue& field : node["fields"].toArray()) {
                RowFacts row = base;
                row.change = field["field"].toString().toStdString();
                row.fileNumber = field["values"][0].toDouble();
                row.openNumber = field["values"][1].toDouble();
                row.fileText = field["file"][0].toString().toStdString();
                row.openText = field["file"][1].toString().toStdString();
                rows.push_back(row);
            }
        }
    }
    return rows;
}

class CompareTest : public ShellFixture {
protected:
    DifferencesPanel& Dock() { return *frame->compareSession()->panel(); }
    CompareSession& Session() { return *frame->compareSession(); }

    std::vector<RowFacts> DockRows() {
        std::vector<RowFacts> rows;
        for (int r = 0; r < Dock().model().rowCount(); ++r) {
            const DiffRow& d = *Dock().model().At(r);
            RowFacts f = Facts(d.fileObject, d.fileNode, d.openObject, d.openNode, d.change);
            if (d.fileNumber) f.fileNumber = *d.fileNumber;
            if (d.openNumber) f.openNumber = *d.openNumber;
            f.fileText = d.fileText;
            f.openText = d.openText;
            rows.push_back(f);
        }
        return rows;
    }

    std::vector<RowFacts> ToolRows(const PathNetwork& file, const PathNetwork& open) {
        WriteWhole(game.File("a.ipl"), WritePathFile(file, nullptr));
        WriteWhole(game.File("b.ipl"), WritePathFile(open, nullptr));
        const ProgramRun run = RunProgram(VANTREL_IPL_PATH, {"diff", "--json", game.File("a.ipl"), game.File("b.ipl")});
        EXPECT_LE(run.status, 1) << run.err;
        return RowsOfJson(run.out);
    }

    QAction* MenuItem(const char* name) { return frame->menuBar()->findChild<QAction*>(name); }

    // Chooses `file` in the dialog File > Compare With File... brings up.
    void CompareThroughTheMenu(const std::string& file) {
        answers.Then(ChooseFile(QString::fromStdString(file)));
        MenuItem("compareWithFile")->trigger();
    }

    void DoubleClickRow(int row) {
        QTreeView* list = Dock().view();
        const QModelIndex index = list->model()->index(row, DifferencesModel::kChange);
        list->scrollTo(index);
        const QPoint at = list->visualRect(index).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    int RowOf(const char* change) {
        for (int r = 0; r < Dock().model().rowCount(); ++r) {
            if (Dock().model().At(r)->change == change) return r;
        }
        ADD_FAILURE() << "no row " << change;
        return 0;
    }
};

TEST_F(CompareTest, TheDockListsWhatDiffSaysAndFollowsEdits) {
    const auto file = FileNetwork();
    const auto open = OpenNetwork();
    SetNetwork(*open);
    WriteWhole(game.File("original.ipl"), WritePathFile(*file, nullptr));
    CompareThroughTheMenu(game.File("original.ipl"));
    ASSERT_TRUE(Session().Comparing());
    EXPECT_TRUE(Dock().isVisible());
    EXPECT_EQ(frame->dockWidgetArea(&Dock()), Qt::BottomDockWidgetArea);
    ASSERT_EVENTUALLY(Session().comparer().Current());
    EXPECT_NE(view().Differences(), nullptr);
    EXPECT_TRUE(MenuItem("hideDifferences")->isEnabled());

    const std::vector<RowFacts> expected = ToolRows(*file, *open);
    // Removed, added, the flag1 and z of the car road, the ped road's new
    // node and its old end's kind.
    ASSERT_EQ(expected.size(), 6u);
    EXPECT_EQ(DockRows(), expected);
    // Both values in the editor's units, with the file's where it differs.
    const QModelIndex z = Dock().model().index(RowOf("z"), DifferencesModel::kNetworkValue);
    EXPECT_EQ(z.data().toString(), "2.25 (in the file 36)");
    EXPECT_EQ(Dock().model().index(RowOf("z"), DifferencesModel::kObject).data().toString(), "2");
    EXPECT_EQ(Dock().model().index(RowOf("z"), DifferencesModel::kFileObject).data().toString(), "1 node 1");

    // A move of the new road's end: the rows follow, as the tool sees it.
    view().Document().MoveNodes(NodeSet({MakeNodeRef(1, 1)}), 5, 0);
    ASSERT_EVENTUALLY(Session().comparer().Current() && !Dock().Outdated());
    EXPECT_EQ(DockRows(), ToolRows(*file, view().Network()));
    // An edit that undoes a difference takes its row away.
    FieldWrite lanes;
    lanes.write[kFieldFlag1] = true;
    lanes.values.flag1 = 1;
    view().Document().ModifyNodes(NodeSet({MakeNodeRef(2, 1)}), lanes);
    ASSERT_EVENTUALLY(Session().comparer().Current());
    EXPECT_EQ(DockRows(), ToolRows(*file, view().Network()));
    EXPECT_EQ(DockRows().size(), 5u);
}

TEST_F(CompareTest, ARowGoesToItsPlace) {
    SetNetwork(*OpenNetwork());
    WriteWhole(game.File("original.ipl"), WritePathFile(*FileNetwork(), nullptr));
    CompareThroughTheMenu(game.File("original.ipl"));
    ASSERT_EVENTUALLY(Session().comparer().Current());
    DoubleClickRow(RowOf("flag1"));
    EXPECT_EQ(view().CurrentSelection().selectedObject, 2);
    EXPECT_EQ(view().CurrentSelection().selectedNode, 1);
    EXPECT_FLOAT_EQ(view().camera.panX, -20.0f);
    // Only the file holds the boat road: the camera goes to where it was.
    DoubleClickRow(RowOf("removed"));
    EXPECT_FLOAT_EQ(view().camera.panX, 200.0f);
    EXPECT_FLOAT_EQ(view().camera.panY, -50.0f);
}

// The overlay's pixels come and go with the comparison, and every way of
// ending it leaves a picture with none of them, the kept one included: the
// reference drawing's.
TEST_F(CompareTest, HideDifferencesAndEscEndIt) {
    SetNetwork(*OpenNetwork());
    ASSERT_TRUE(view().FitNetwork());
    WriteWhole(game.File("original.ipl"), WritePathFile(*FileNetwork(), nullptr));
    enum class End { HideDifferences, Esc, CloseBox };
    for (const End end : {End::HideDifferences, End::Esc, End::CloseBox}) {
        CompareThroughTheMenu(game.File("original.ipl"));
        ASSERT_EVENTUALLY(Session().comparer().Current());
        // The dock took room from the view: the overlay against the same view without it.
        const QImage drawn = view().grabFramebuffer();
        const auto overlay = view().Differences();
        view().ShowDifferences(nullptr);
        EXPECT_NE(view().grabFramebuffer(), drawn) << "no difference drawn";
        view().ShowDifferences(overlay);
        // Twice from one camera: the batched frame keeps the picture with the overlay.
        view().grabFramebuffer();
        view().grabFramebuffer();
        switch (end) {
            case End::HideDifferences: MenuItem("hideDifferences")->trigger(); break;
            case End::Esc: QTest::keyClick(&view(), Qt::Key_Escape); break;
            case End::CloseBox: Dock().close(); break;
        }
        const int way = static_cast<int>(end);
        EXPECT_FALSE(Session().Comparing()) << way;
        EXPECT_EQ(view().Differences(), nullptr) << way;
        EXPECT_FALSE(Dock().isVisible());
        EXPECT_FALSE(MenuItem("hideDifferences")->isEnabled());
        const QImage after = view().grabFramebuffer();
        view().UseReferenceDrawing(true);
        const QImage reference = view().grabFramebuffer();
        view().UseReferenceDrawing(false);
        EXPECT_EQ(after, reference) << way;
    }
    // Without a comparison Esc is Select None again.
    view().Document().SetSelection({2, 0});
    QTest::keyClick(&view(), Qt::Key_Escape);
    EXPECT_EQ(view().CurrentSelection().selectedObject, 0);
}

TEST_F(CompareTest, AFileThatCannotBeReadChangesNothing) {
    SetNetwork(*OpenNetwork());
    SeenMessage seen;
    answers.Then(ReadMessage(seen));
    EXPECT_FALSE(Session().CompareWithFile(game.File("missing.ipl")));
    EXPECT_TRUE(seen.seen);
    EXPECT_TRUE(seen.text.startsWith("The file could not be compared.")) << seen.text.toStdString();
    EXPECT_FALSE(Session().Comparing());
    EXPECT_FALSE(Dock().isVisible());
    EXPECT_EQ(view().Differences(), nullptr);
}

// At capacity the comparison after an edit runs beside the GUI thread: the
// edit returns before it is done, and the rows that come are the tool's.
TEST_F(CompareTest, AtCapacityTheComparisonRunsOffTheGuiThread) {
    auto open = std::make_unique<PathNetwork>();
    capacity::FillCapacityNetwork(*open, 7);
    auto file = std::make_unique<PathNetwork>(*open);
    file->objects[17].nodes[0].flag3 = 2;
    SetNetwork(*open);
    WriteWhole(game.File("original.ipl"), WritePathFile(*file, nullptr));
    ASSERT_TRUE(Session().CompareWithFile(game.File("original.ipl")));
    ASSERT_EVENTUALLY_WITHIN(Session().comparer().Current(), 30000);
    const std::weak_ptr<const Comparison> first = Session().comparer().Last();
    view().Document().MoveNodes(NodeSet({MakeNodeRef(40, 0)}), 1.5f, 0);
    EXPECT_FALSE(Session().comparer().Current());
    EXPECT_TRUE(Dock().Outdated());
    ASSERT_EVENTUALLY_WITHIN(Session().comparer().Current(), 30000);
    EXPECT_FALSE(Dock().Outdated());
    EXPECT_EQ(DockRows(), ToolRows(*file, view().Network()));
    // The replaced comparison is freed by a worker, not kept.
    QThreadPool::globalInstance()->waitForDone(30000);
    EXPECT_TRUE(first.expired());
}

}  // namespace
}  // namespace vantrel::test
