// The Tools menu and the Script Console through the real widgets: a script
// run through Qt's own file dialog and taken back by one Undo, console lines
// typed key by key, failing and stopped runs leaving the network as it was,
// Recent Scripts and the scripts folder.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "app/command_ids.h"
#include "app/file_paths.h"
#include "app/script_console.h"
#include "app/script_files.h"
#include "app/tools_menu.h"
#include "model/ipl_file.h"
#include "shell_fixture.h"
#include "view_projection.h"
#include "tests/support/event_wait.h"
#include "tests/support/recording_observer.h"
#include "tools/sample_town/sample_town.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

// Compares the counts first, so the loop stays within the objects both networks hold, and then
// objects 1 to objectCount; slot 0 is not looked at. The nodes are compared as raw bytes, so an
// undone run must bring back the exact bit patterns: 0.0 and -0.0 would count as different.
bool SameObjects(const PathNetwork& a, const PathNetwork& b) {
    if (a.objectCount != b.objectCount) return false;
    for (int g = 1; g <= a.objectCount; ++g) {
        if (a.objects[g].type != b.objects[g].type ||
            std::memcmp(&a.objects[g].nodes, &b.objects[g].nodes, sizeof a.objects[g].nodes) != 0)
            return false;
    }
    return true;
}

// The ring that marks a node of the set (purple, 9 pixels out) near `p`.
bool SetRingNear(const QImage& image, Pixel p) {
    // The square reaches 12 pixels each way, 25 by 25 in all, which takes in a ring 9 pixels out
    // with room for rounding. One matching pixel is enough.
    for (int y = int(p.y) - 12; y <= int(p.y) + 12; ++y)
        for (int x = int(p.x) - 12; x <= int(p.x) + 12; ++x) {
            // Near the border part of the square lies outside the image, where pixelColor has no
            // valid pixel to give.
            if (!image.rect().contains(x, y)) continue;
            const QColor c = image.pixelColor(x, y);
            // The tolerance allows for blended edges: red 124 to 182, green 22 to 80, blue 221 and
            // up.
            if (std::abs(c.red() - 153) < 30 && std::abs(c.green() - 51) < 30 && c.blue() > 220) return true;
        }
    return false;
}

// Fixture for the tests below. Each starts with the sample town shown, no recent scripts and an
// empty folder for its own scripts, and compares the network with `before` to tell whether a run
// left a trace.
class ToolsMenuTest : public ShellFixture {
protected:
    // The base SetUp comes first because SetNetwork and view() need what it builds. The recent
    // list is read through free functions, not through the frame, so it is emptied here to keep
    // earlier runs out of the exact comparisons.
    void SetUp() override {
        ShellFixture::SetUp();
        ClearRecentScripts();
        auto town = std::make_unique<PathNetwork>();
        sample::BuildSampleTown(*town);
        SetNetwork(*town);
        // Copied from the view and not from `town`, so later comparisons are with what the
        // document really held once the network was set.
        before = std::make_unique<PathNetwork>(view().Network());
    }

    ToolsMenu& tools() { return *frame->findChild<ToolsMenu*>(); }
    ScriptConsole& console() { return tools().console(); }
    QString Output() { return console().output()->toPlainText(); }
    QString Status() { return frame->statusBar()->currentMessage(); }
    // Writes a script into this test's folder and returns its full path. The same name used twice
    // replaces the first text.
    std::string Script(const std::string& name, const std::string& text) {
        const std::string path = scripts.File(name);
        WriteWhole(path, text);
        return path;
    }
    // The Tools menu opened (which lists the folder anew): its items' texts,
    // then closed again.
    QStringList OpenTools() {
        // popup() returns without waiting for a choice, so the test can read the items and hide
        // the menu itself. The texts come back raw, with any & that marks a shortcut key.
        tools().menu().popup(frame->mapToGlobal(QPoint(40, 40)));
        EXPECT_EVENTUALLY(tools().menu().isVisible());
        QStringList texts;
        for (QAction* item : tools().menu().actions()) {
            if (!item->isSeparator()) texts.append(item->text());
        }
        tools().menu().hide();
        return texts;
    }
    // Matches the whole raw text, so a literal & has to be given as &&. Gives nullptr when no item
    // has that text. Items for scripts follow the last listing, so look them up again after
    // OpenTools().
    QAction* ToolsItem(const QString& text) {
        for (QAction* item : tools().menu().actions()) {
            if (item->text() == text) return item;
        }
        return nullptr;
    }
    // Return is what submits the line. Text typed with keyClicks alone stays in the input as a
    // draft, which the history test relies on.
    void TypeLine(const QString& line) {
        QLineEdit* input = console().input();
        input->setFocus();
        QTest::keyClicks(input, line);
        QTest::keyClick(input, Qt::Key_Return);
    }

    TempFolder scripts;
    // The network as SetUp left it; the tests only read it.
    std::unique_ptr<PathNetwork> before;
};

TEST_F(ToolsMenuTest, RunScriptThroughTheDialogIsOneStepThatUndoTakesBack) {
    // The script edits objects 1 to 3, and the checks below index them.
    ASSERT_GE(before->objectCount, 3);
    const std::string path = Script("shift.lua",
                                    "for g = 1, 2 do\n"
                                    "  local nodes = network.objects[g].nodes\n"
                                    "  for n = 0, #nodes - 1 do nodes[n].x = nodes[n].x + 100 end\n"
                                    "end\n"
                                    "network.objects[3].nodes[0].speed = 3 - network.objects[3].nodes[0].speed\n"
                                    "selection.current = network.objects[2].nodes[1]\n"
                                    "selection.nodes = {network.objects[1].nodes[0], network.objects[3].nodes[1]}\n"
                                    "print('shifted', #network.objects)\n");
    QStringList filters;
    bool ownDialog = false;
    // This runs while trigger() below is still inside the dialog. The filters and the option are
    // copied out before ChooseFile answers the dialog, and are compared once the run is over.
    answers.Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        filters = dialog->nameFilters();
        ownDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
        ChooseFile(QString::fromStdString(path))(modal);
    });
    // Attached after SetUp, so setting the town is not among the notices. The script assigns to
    // many nodes in three objects and to the selection, yet a single entry covering the whole
    // range is expected.
    RecordingObserver heard(view().Document());
    tools().runScriptItem()->trigger();
    ASSERT_TRUE(answers.AllAnswered());
    EXPECT_EQ(heard.notices, std::vector<std::string>{"objects 1..3 selection"}) << "one notice at the end";
    EXPECT_TRUE(ownDialog);
    EXPECT_EQ(filters, (QStringList{"Lua Scripts (*.lua)", "All Files (*.*)"}));

    const PathNetwork& net = view().Network();
    for (int g = 1; g <= 2; ++g) {
        // Stops at the first slot whose kind is 0, so just the nodes in use are compared.
        for (int n = 0; n < PathObject::kNodeSlots && before->objects[g].nodes[n].kind != 0; ++n)
            EXPECT_FLOAT_EQ(net.objects[g].nodes[n].x, before->objects[g].nodes[n].x + 100) << g << ":" << n;
    }
    // What scripts call speed is flag3 in the node. Taking it from 3 turns 1 into 2 and 2 into 1,
    // so the edit shows whichever of the two the town holds.
    EXPECT_FLOAT_EQ(net.objects[3].nodes[0].flag3, 3 - before->objects[3].nodes[0].flag3);
    // Shows that SameObjects notices these edits, which gives its answer after the Undo below its
    // meaning.
    EXPECT_FALSE(SameObjects(net, *before));
    EXPECT_EQ(view().Document().UndoName(), "shift.lua");
    EXPECT_TRUE(Output().contains(QString("shifted\t%1").arg(before->objectCount))) << Output().toStdString();
    EXPECT_TRUE(console().isVisible()) << "what the script printed shows";
    EXPECT_EQ(Status(), "shift.lua ran.");
    EXPECT_EQ(RecentScripts(), QStringList{QFileInfo(QString::fromStdString(path)).absoluteFilePath()});

    // The selection the script set, in the view and in the node editor.
    EXPECT_EQ(view().CurrentSelection().selectedObject, 2);
    // The current node and the set are separate: 2:1 is current, while the set holds 1:0 and 3:1.
    // The size of 2 checked next shows that the current node was not added to it.
    EXPECT_EQ(view().CurrentSelection().selectedNode, 1);
    EXPECT_EQ(view().Document().SelectedNodes().Size(), 2u);
    EXPECT_TRUE(view().Document().SelectedNodes().Contains(MakeNodeRef(1, 0)));
    EXPECT_TRUE(view().Document().SelectedNodes().Contains(MakeNodeRef(3, 1)));
    ASSERT_TRUE(editor());
    // The editor may follow the selection a little later, hence the wait. Object rows count from 0
    // while objects count from 1, so object 2 is row 1; nodes already count from 0, so node 1 is
    // row 1 too.
    EXPECT_EVENTUALLY_EQ(editor()->listedObject, 2);
    EXPECT_TRUE(editor()->objectList->IsRowSelected(1));
    for (int r = 0; r < PathObject::kNodeSlots; ++r) EXPECT_EQ(editor()->nodeList->IsRowSelected(r), r == 1) << r;

    // The set's rings are drawn where its nodes are, and around no other node.
    frame->OnFitNetwork();
    const QImage shot = view().grabFramebuffer();
    // Projects with the view as it stands at the call, so the view must not move between the grab
    // and the last use of this.
    const auto at = [&](int g, int n) { return Project(view(), net.objects[g].nodes[n].x, net.objects[g].nodes[n].y); };
    EXPECT_TRUE(SetRingNear(shot, at(1, 0)));
    EXPECT_TRUE(SetRingNear(shot, at(3, 1)));
    int apart = 0;
    // Looks for five nodes outside the set to show that they have no ring. A node must be over 40
    // pixels from both set nodes: the search reaches about 17 at a corner and a ring 9 more, so a
    // ring of the set cannot be mistaken for its own.
    for (int g = 4; g <= net.objectCount && apart < 5; ++g) {
        const Pixel p = at(g, 0);
        const auto farFrom = [&](Pixel q) { return std::hypot(p.x - q.x, p.y - q.y) > 40; };
        // The margin of 20 keeps the whole search square in the picture. A view 800 wide accepts x
        // from 20 to 779.
        const QRect inside(20, 20, view().width() - 40, view().height() - 40);
        if (!farFrom(at(1, 0)) || !farFrom(at(3, 1)) || !inside.contains(int(p.x), int(p.y))) continue;
        ++apart;
        EXPECT_FALSE(SetRingNear(shot, p)) << g;
    }
    // Without this count the loop could skip every node and still pass.
    EXPECT_EQ(apart, 5) << "nodes away from the set to look at";

    // One Undo takes the whole run back, and there is nothing before it.
    Trigger(kCmdEditUndo);
    EXPECT_TRUE(SameObjects(view().Network(), *before));
    // An empty name means no step is left, so neither setting the town nor the script's selection
    // made one of its own.
    EXPECT_EQ(view().Document().UndoName(), "");
}

TEST_F(ToolsMenuTest, ConsoleLineTypedRunsAsOneStepAndUpRecallsIt) {
    ToolsItem("Script Console")->trigger();
    ASSERT_EVENTUALLY(console().isVisible());
    const float x = before->objects[1].nodes[0].x;
    // The keys of a line reach the console, not the window's own keys (D, F, Home).
    const QString edit =
        "node = network.objects[1].nodes[0] node.x = node.x + 250 print('moved to', ('%.2f'):format(node.x))";
    TypeLine(edit);
    EXPECT_FLOAT_EQ(view().Network().objects[1].nodes[0].x, x + 250);
    EXPECT_TRUE(Output().contains("> " + edit));
    // The sum is taken in float, as the node stores it, and then written with two decimals like
    // the script's %.2f: an x of 12.5 would print as 262.50.
    EXPECT_TRUE(Output().contains(QString("moved to\t%1").arg(static_cast<double>(x + 250), 0, 'f', 2)))
        << Output().toStdString();
    EXPECT_EQ(view().Document().UndoName(), "Console");
    EXPECT_TRUE(console().input()->text().isEmpty());

    // A line that changes nothing is no step; =expression prints its value.
    const QString ask = "=#network.objects";
    TypeLine(ask);
    // The value must be the very end of the output, with nothing printed after it.
    EXPECT_TRUE(Output().endsWith(QString::number(before->objectCount))) << Output().toStdString();

    // Up walks back through the lines, Down forward to what was being typed.
    QLineEdit* input = console().input();
    // Left without Return, so it is no history entry. The lines are then edit, ask and this draft,
    // and the last Down has to bring it back.
    QTest::keyClicks(input, "draft");
    QTest::keyClick(input, Qt::Key_Up);
    EXPECT_EQ(input->text(), ask);
    QTest::keyClick(input, Qt::Key_Up);
    EXPECT_EQ(input->text(), edit);
    QTest::keyClick(input, Qt::Key_Up);
    EXPECT_EQ(input->text(), edit) << "the oldest line stays";
    QTest::keyClick(input, Qt::Key_Down);
    EXPECT_EQ(input->text(), ask);
    QTest::keyClick(input, Qt::Key_Down);
    EXPECT_EQ(input->text(), "draft");

    Trigger(kCmdEditUndo);
    EXPECT_TRUE(SameObjects(view().Network(), *before)) << "the two lines made one step";
    EXPECT_EQ(view().Document().UndoName(), "");
}

TEST_F(ToolsMenuTest, ReadAsksForTheFileInADialogSuggestingTheNamedOne) {
    // Another file of two objects, in a folder of its own.
    TempFolder elsewhere;
    // The name has a space, which read() must keep. The file lies outside the scripts folder, so
    // there is none of that name beside compare.lua.
    const std::string other = elsewhere.File("their town.ipl");
    auto two = std::make_unique<PathNetwork>();
    for (int g = 1; g <= 2; ++g) {
        two->objects[g].type = ObjectType::Ped;
        PathNode& node = two->objects[g].nodes[0];
        node.kind = 1;
        node.nextNode = -1;
        // Gives object 2 an x of 20, the number the script is expected to print.
        node.x = 10.0f * g;
        node.y = 20;
    }
    two->objectCount = 2;
    std::string error;
    ASSERT_TRUE(WritePathFileTo(other, *two, nullptr, elsewhere.Path(), error)) << error;
    // The first line edits the network before anything is read, so the dialog opens in the middle
    // of a run with a change already made, and the run has something to name as a step.
    const std::string path = Script("compare.lua",
                                    "network.objects[1].nodes[0].speed = 3 - network.objects[1].nodes[0].speed\n"
                                    "local theirs = read('their town.ipl')\n"
                                    "print('theirs', #theirs.objects, theirs.objects[2].type, theirs.objects[2].nodes[0].x)\n"
                                    "print('again', #read('their town.ipl').objects)\n");
    QString suggested;
    QStringList filters;
    bool ownDialog = false;
    // The handlers answer in the order they are added: the first picks the script, the second
    // serves the read() inside it.
    answers.Then(ChooseFile(QString::fromStdString(path))).Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->objectName(), "ScriptReadDialog");
        // This is the object name of the line edit in Qt's own dialog. If it is not found,
        // `suggested` stays empty and the comparison below fails.
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) suggested = name->text();
        filters = dialog->nameFilters();
        ownDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
        ChooseFile(FromStdPath(other))(modal);
    });
    tools().runScriptItem()->trigger();
    // One dialog for the script, one for the file: the second read of the same name asks no more.
    ASSERT_TRUE(answers.AllAnswered());
    EXPECT_EQ(answers.answered(), 2);
    EXPECT_EQ(suggested, "their town.ipl");
    EXPECT_EQ(filters, (QStringList{"IPL Files (*.ipl)", "All Files (*.*)"}));
    EXPECT_TRUE(ownDialog);
    EXPECT_TRUE(Output().contains("theirs\t2\tped\t20")) << Output().toStdString();
    EXPECT_TRUE(Output().contains("again\t2")) << Output().toStdString();
    EXPECT_EQ(view().Document().UndoName(), "compare.lua");
    // No override cursor counts as an arrow, so this fails only if the run left another shape in
    // place.
    EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
              Qt::ArrowCursor);

    // Cancelled, the read is the script's error: the console line changes nothing.
    const auto ran = std::make_unique<PathNetwork>(view().Network());
    answers.Then(CancelDialog());
    // The assignment comes before the failing read, so the node has already been changed when the
    // error arrives and must be put back. The comparison is with `ran`, since compare.lua's own
    // edit is to stay.
    TypeLine("network.objects[2].nodes[0].x = 5 read('missing.ipl')");
    ASSERT_TRUE(answers.AllAnswered());
    EXPECT_TRUE(Output().contains("read: no file was chosen for missing.ipl")) << Output().toStdString();
    EXPECT_TRUE(SameObjects(view().Network(), *ran));
    EXPECT_EQ(view().Document().UndoName(), "compare.lua");
}

TEST_F(ToolsMenuTest, FailingOrStoppedRunLeavesTheNetworkAndSaysWhere) {
    // `says` need only occur somewhere in the status. The first case fails on its second line,
    // hence Console:2. The last would need about 4 TB for its strings of 4096 characters, so it
    // meets the memory bound long before the loop ends.
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"network.objects[1].nodes[0].x = 5\nerror('no median here')", "Console:2: no median here"},
        {"network.objects[2].nodes[0].speed = 9", "Console:1:"},  // out of the speed's range
        {"network.objects[1].nodes[0].y = 1 local t = {} for i = 1, 1e9 do t[i] = ('x'):rep(4096) .. i end",
         "memory bound"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Called directly, because the first case holds a line break that cannot be typed into the
        // input.
        ASSERT_FALSE(tools().RunConsoleLine(c.line));
        // Every case is compared with `before`, so a change left by one would also fail those
        // after it.
        EXPECT_TRUE(SameObjects(view().Network(), *before));
        EXPECT_EQ(view().Document().UndoName(), "");
        EXPECT_TRUE(Status().contains(c.says)) << Status().toStdString();
        EXPECT_TRUE(Status().endsWith("the network was left as it was.")) << Status().toStdString();
        EXPECT_TRUE(Output().contains(Status()));
        EXPECT_TRUE(console().isVisible());
    }

    // From the menu too: a script that edits and then runs on forever is stopped.
    const std::string endless = Script("endless.lua", "network.objects[1].nodes[0].z = 7\nwhile true do end\n");
    EXPECT_FALSE(tools().RunScriptFile(QString::fromStdString(endless)));
    EXPECT_TRUE(SameObjects(view().Network(), *before));
    EXPECT_TRUE(Status().contains("instruction budget")) << Status().toStdString();
    EXPECT_TRUE(Output().contains(Status()));

    // fail() is a finding of the script's own: what it changed stays, one step.
    const std::string failing = Script("rule.lua", "network.objects[1].nodes[0].z = 7\nfail('3 roads too wide')\n");
    // False here too, though the edit stays: the result tells whether the script succeeded, not
    // whether the network changed.
    EXPECT_FALSE(tools().RunScriptFile(QString::fromStdString(failing)));
    EXPECT_EQ(Status(), "rule.lua failed: 3 roads too wide");
    EXPECT_TRUE(Output().endsWith(Status()));
    // endless.lua made the same assignment and had it taken back; here it remains.
    EXPECT_FLOAT_EQ(view().Network().objects[1].nodes[0].z, 7);
    EXPECT_EQ(view().Document().UndoName(), "rule.lua");

    // A script that is not there says so.
    EXPECT_FALSE(tools().RunScriptFile(QString::fromStdString(scripts.File("gone.lua"))));
    EXPECT_TRUE(Status().startsWith("The script could not be read")) << Status().toStdString();
}

TEST_F(ToolsMenuTest, RecentScriptsKeepsTheLastScriptsNewestFirst) {
    std::vector<QString> paths;
    // Runs one script more than the list holds, so the oldest must drop out. The names count from
    // 1 and the vector from 0: paths[3] is s4.lua.
    for (int i = 1; i <= kMaxRecentScripts + 1; ++i) {
        const std::string name = "s" + std::to_string(i) + ".lua";
        // As the list keeps them: absolute, with Qt's separators.
        const std::string path = Script(name, "print('ran " + name + "')");
        paths.push_back(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
        ASSERT_TRUE(tools().RunScriptFile(paths.back()));
    }
    // Run again, an older one comes first, once.
    ASSERT_TRUE(tools().RunScriptFile(paths[3]));
    QStringList expected{paths[3]};
    // Newest to oldest, without the one already in front and without paths[0], which has dropped
    // out. With a limit of 5 this would give s4, s6, s5, s3, s2.
    for (int i = kMaxRecentScripts; i >= 1; --i) {
        if (i != 3) expected.append(paths[i]);
    }
    EXPECT_EQ(RecentScripts(), expected) << "the first script run is forgotten";

    // The submenu lists them by number; choosing one runs it.
    QMenu* recent = tools().menu().findChild<QMenu*>("RecentScripts");
    ASSERT_TRUE(recent);
    OpenTools();
    QStringList texts;
    for (QAction* item : recent->actions()) texts.append(item->text());
    ASSERT_EQ(texts.size(), kMaxRecentScripts + 2);  // the scripts, a separator, Clear
    // The path is shown with the platform's separators, while the list itself keeps Qt's. The &
    // makes the number the item's shortcut key.
    EXPECT_EQ(texts[0], "&1 " + QDir::toNativeSeparators(paths[3]));
    EXPECT_EQ(texts[1], "&2 " + QDir::toNativeSeparators(paths[kMaxRecentScripts]));
    // The second entry is chosen because running it must also move it to the front, which the
    // first entry could not show.
    recent->actions()[1]->trigger();
    EXPECT_TRUE(Output().endsWith(QString("ran s%1.lua").arg(kMaxRecentScripts + 1))) << Output().toStdString();
    EXPECT_EQ(RecentScripts().constFirst(), paths[kMaxRecentScripts]);

    recent->actions().constLast()->trigger();  // Clear Recent Scripts
    EXPECT_TRUE(RecentScripts().isEmpty());
}

TEST_F(ToolsMenuTest, ScriptsFolderIsListedAndOpened) {
    const QString folder = ScriptsFolder();
    EXPECT_TRUE(folder.endsWith("/Vantrel/vantrel/scripts")) << folder.toStdString();
#ifndef _WIN32
    // Windows names its folder itself, inside the run's own wine prefix.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    ASSERT_FALSE(data.isEmpty()) << "the test's data folder, never the user's";
    ASSERT_TRUE(folder.startsWith(data)) << folder.toStdString();
#endif
    // Makes the folder missing, whatever an earlier run left there. It deletes for real, so the
    // checks of where the folder lies have to stay above it.
    QDir(folder).removeRecursively();

    QStringList texts = OpenTools();
    EXPECT_TRUE(texts.contains("No Scripts in the Scripts Folder")) << texts.join("|").toStdString();
    ASSERT_TRUE(ToolsItem("No Scripts in the Scripts Folder"));
    // The placeholder only informs: it is listed but cannot be chosen.
    EXPECT_FALSE(ToolsItem("No Scripts in the Scripts Folder")->isEnabled());

    QUrl opened;
    // Replaces the opener, so no file manager starts and the address can be compared. Returning
    // true reports that the folder was shown.
    tools().openUrl = [&](const QUrl& url) {
        opened = url;
        return true;
    };
    tools().openFolderItem()->trigger();
    EXPECT_EQ(opened, QUrl::fromLocalFile(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir()) << "made when first opened";

    WriteWhole(ToStdPath(folder + "/b_speed.lua"), "network.objects[2].nodes[0].z = 42");
    WriteWhole(ToStdPath(folder + "/A&B.lua"), "print('a and b')");
    WriteWhole(ToStdPath(folder + "/notes.txt"), "not a script");
    // A folder whose name ends like a script's; it must be left out, as notes.txt is.
    QDir(folder).mkdir("inner.lua");
    texts = OpenTools();
    // A&B.lua comes first though it was written second, so the order does not follow creation. Its
    // & is doubled because a single one would mark a shortcut key. The placeholder is gone now
    // that there are scripts.
    EXPECT_EQ(texts, (QStringList{"Run Script...", "Recent Scripts", "A&&B.lua", "b_speed.lua", "Open Scripts Folder",
                                  "Script Console"}));
    ASSERT_TRUE(ToolsItem("b_speed.lua"));
    ToolsItem("b_speed.lua")->trigger();
    EXPECT_FLOAT_EQ(view().Network().objects[2].nodes[0].z, 42);
    EXPECT_EQ(view().Document().UndoName(), "b_speed.lua");

    // An opener that reports failure must lead to a message in the status bar.
    tools().openUrl = [](const QUrl&) { return false; };
    tools().openFolderItem()->trigger();
    EXPECT_TRUE(Status().startsWith("The scripts folder could not be shown")) << Status().toStdString();
}

}  // namespace
}  // namespace vantrel::test
