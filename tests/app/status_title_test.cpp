// What the main window tells without being asked: the status bar's message
// pane, which never runs over its neighbours, the title naming the file the
// network stands for, and the first step on a fresh start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolTip>
#include <QWindow>

#include <filesystem>

#include "app/command_ids.h"
#include "app/selection_panes.h"
#include "edit/selection_queries.h"
#include "model/check/table_totals.h"
#include "network_files.h"
#include "shell_fixture.h"
#include "tests/support/event_wait.h"
#include "ui/node_editor_factory.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;
using T = ObjectType;

class StatusBarTest : public ShellFixture {
protected:
    std::string game_file() const { return game.File("data/maps/paths.ipl"); }
    TempFolder tools;
};

// The panes right of the message pane, as they stand in the bar.
std::vector<QWidget*> Neighbours(MainWindow& frame) {
    std::vector<QWidget*> panes = {frame.pointerPane(), frame.problemsPane(), frame.selectionPanes()->SetPane(),
                                   frame.selectionPanes()->BudgetPane()};
    for (int id : {59137, 59138, 59139}) panes.push_back(frame.indicatorPane(id));
    std::erase_if(panes, [](QWidget* pane) { return pane->isHidden(); });  // the set's pane while nothing is selected
    return panes;
}

// A pane's place in the bar, in whichever row it stands.
QRect InBar(QWidget* pane, QStatusBar* bar) { return {pane->mapTo(bar, QPoint(0, 0)), pane->size()}; }

// Columns of the pane's picture holding text darker than its ground.
int LastInkColumn(QWidget* pane) {
    const QImage shot = pane->grab().toImage();
    for (int x = shot.width() - 1; x >= 0; --x)
        for (int y = 0; y < shot.height(); ++y)
            if (qGray(shot.pixel(x, y)) < 100) return x;
    return -1;
}

TEST_F(StatusBarTest, TheMessagePaneTakesTheFreeWidthAndANoteNeverRunsOverItsNeighbours) {
    MessagePane* pane = frame->messagePane();
    QStatusBar* bar = frame->statusBar();
    // Of its row, it has all that the panes beside it leave.
    int neighboursWidth = 0, beside = 0;
    for (QWidget* w : Neighbours(*frame)) {
        EXPECT_FALSE(InBar(pane, bar).intersects(InBar(w, bar))) << w->objectName().toStdString();
        if (InBar(w, bar).top() != InBar(pane, bar).top()) continue;
        EXPECT_GT(InBar(w, bar).left(), InBar(pane, bar).right());
        neighboursWidth += w->width();
        ++beside;
    }
    // Each pane costs the bar's spacing and its frame besides its width.
    const int spacing = 12 * (beside + 1);
    EXPECT_GE(pane->width(), pane->parentWidget()->width() - neighboursWidth - spacing) << "all that the other panes leave";
    std::vector<QImage> before;
    for (QWidget* w : Neighbours(*frame)) before.push_back(w->grab().toImage());
    const QRect paneBefore = pane->geometry();

    const struct {
        const char* what;
        QString text;
        bool elided;
    } cases[] = {
        {"a short note", "1 near end joined.", false},
        {"a long note",
         "Not snapped: object 12 node 4 already meets object 40 node 2, and the game joins only two ends. To "
         "join junction 40, select object 40 and press A at your road's free end: the new arm's end snaps onto it.",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bar->showMessage(c.text);
        QTest::qWait(50);
        EXPECT_EQ(pane->text(), c.text);
        EXPECT_EQ(bar->currentMessage(), c.text);
        EXPECT_EQ(pane->geometry(), paneBefore) << "the panes keep their places";
        EXPECT_EQ(pane->Elided(), c.elided);
        EXPECT_EQ(pane->toolTip(), c.elided ? c.text : QString());
        const int ink = LastInkColumn(pane);
        EXPECT_GT(ink, 0);
        if (!c.elided) {
            EXPECT_GE(ink, pane->fontMetrics().horizontalAdvance(c.text) - 12) << "shown whole";
        }
        std::size_t i = 0;
        for (QWidget* w : Neighbours(*frame)) EXPECT_EQ(w->grab().toImage(), before[i++]) << "untouched";
    }
    // The elided text's whole shows as a tool tip over the pane.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), pane->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(pane, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), cases[1].text);
    QToolTip::hideText();

    // A prompt replaces the note; when it goes, "Ready" comes back.
    QStatusTipEvent prompt("Display program information, version number and copyright");
    QApplication::sendEvent(frame.get(), &prompt);
    EXPECT_EQ(pane->text(), "Display program information, version number and copyright");
    EXPECT_EQ(bar->currentMessage(), QString());
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(frame.get(), &none);
    EXPECT_EQ(pane->text(), "Ready");
    EXPECT_EQ(pane->geometry(), paneBefore);
}

// In the 800-pixel window the pointer's pane leaves out the file's numbers
// (its tool tip has them); in a wider one the panes stand in one row, the
// pointer's shows all, and the message pane takes what is left over.
TEST_F(StatusBarTest, ThePointersPaneGivesWayToTheMessageInANarrowWindow) {
    MessagePane* pointer = frame->pointerPane();
    const QString text = pointer->text();
    ASSERT_TRUE(text.contains("(file ")) << text.toStdString();
    EXPECT_EQ(pointer->Shown(), QString(text).remove(QRegularExpression(" \\(file [^)]*\\)")));
    EXPECT_EQ(pointer->toolTip(), text);
    const int narrow = frame->messagePane()->width();
    EXPECT_GE(narrow, frame->messagePane()->fontMetrics().horizontalAdvance("File > Load reads data/maps/paths.ipl"));
    QWidget* budget = frame->selectionPanes()->BudgetPane();
    const int budgetNarrow = budget->width();  // it gives way too

    const int barHeight = frame->statusBar()->height();

    frame->resize(1400, 800);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->statusBar()->width() == 1400; }, 2000));
    QTest::qWait(50);
    EXPECT_EQ(pointer->Shown(), text);
    EXPECT_EQ(pointer->toolTip(), QString());
    int others = 0;
    for (QWidget* w : Neighbours(*frame)) {
        EXPECT_EQ(InBar(w, frame->statusBar()).top(), InBar(frame->messagePane(), frame->statusBar()).top())
            << "one row: " << w->objectName().toStdString();
        others += w->width();
    }
    const int row = frame->messagePane()->parentWidget()->width();
    EXPECT_GE(frame->messagePane()->width(), row - others - 12 * static_cast<int>(Neighbours(*frame).size()));
    EXPECT_GE(frame->messagePane()->width(), narrow - 400) << "less than a row of its own, but room for a prompt";
    EXPECT_LT(frame->statusBar()->height(), barHeight) << "one row is lower than the narrow window's rows";
    EXPECT_EQ(budget->width(), budget->sizeHint().width()) << "the wide window shows all of the budgets";
    EXPECT_EQ(budgetNarrow, budget->width()) << "the narrow one too";
    EXPECT_LT(frame->messagePane()->geometry().right(), pointer->x());
}

// At the default 800 pixels every pane shows all its text, read back from
// its pixels: a set of nodes, budgets and problems with four-digit counts,
// the longest prompt and a long Find Route note. The pointer's pane shows
// its short form, as a narrow window has it.
TEST_F(StatusBarTest, AtTheDefaultWidthEveryPaneShowsAllItsText) {
    ASSERT_EQ(frame->width(), 800);
    SetNetwork(*MakeNetwork(std::vector<T>(1500, T::Car)));
    view().Document().SetSelectedNodes(NodesOfObjects(view().Network(), {1, 2, 3, 4, 5, 6, 1200, 1500}));
    QLabel* problems = frame->problemsPane();
    ASSERT_EVENTUALLY(problems->text().contains("1,") || problems->text().contains(QRegularExpression("\\d{4}")))
        << problems->text().toStdString();
    QTest::qWait(50);
    QStatusBar* bar = frame->statusBar();
    ASSERT_TRUE(frame->selectionPanes()->SetPane()->isVisible());
    for (QWidget* w : Neighbours(*frame)) {
        auto* label = qobject_cast<QLabel*>(w);
        ASSERT_TRUE(label);
        SCOPED_TRACE(label->objectName().toStdString() + ": " + label->text().toStdString());
        EXPECT_LE(InBar(w, bar).right(), bar->width()) << "inside the bar";
        const auto* pane = qobject_cast<MessagePane*>(w);
        const QString shown = pane ? pane->Shown() : label->text();
        if (pane) EXPECT_FALSE(shown.contains(QChar(0x2026))) << "not cut short";
        if (shown.isEmpty()) continue;  // a lock key that is off
        EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(shown));
        EXPECT_GE(LastInkColumn(w), label->fontMetrics().horizontalAdvance(shown) - 12) << "drawn whole";
    }
    const QString notes[] = {
        "Show the shortest way between two nodes you click; Esc ends",
        "Route from object 12 node 3 to object 40 node 0: 880.0 units over 14 nodes.",
        "No route from object 12 node 3 to object 40 node 0: the nearest they come is object 12 node 5, "
        "8.5 units from object 40 node 2.",
    };
    for (const QString& note : notes) {
        SCOPED_TRACE(note.toStdString());
        bar->showMessage(note);
        QTest::qWait(50);
        EXPECT_FALSE(frame->messagePane()->Elided());
        EXPECT_GE(LastInkColumn(frame->messagePane()),
                  frame->messagePane()->fontMetrics().horizontalAdvance(note) - 12);
    }
    for (QWidget* w : Neighbours(*frame)) {
        EXPECT_FALSE(InBar(frame->messagePane(), bar).intersects(InBar(w, bar))) << w->objectName().toStdString();
    }
    // Three rows at most: the message's, and two of the others.
    EXPECT_LE(bar->height(), 3 * (frame->messagePane()->height() + 4) + 8) << "the view keeps the rest of the window";
}

// Over one of the game's limits the budgets are written in red, and in the
// pane's own colour again once the network is back within them, through
// notices that change other things between.
TEST_F(StatusBarTest, TheBudgetPaneIsRedOverTheGamesLimitsAndOnlyThen) {
    QLabel* budget = qobject_cast<QLabel*>(frame->selectionPanes()->BudgetPane());
    ASSERT_TRUE(budget);
    const auto redPixels = [budget] {
        const QImage shown = budget->grab().toImage();
        int red = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 90 && c.blue() < 90) ++red;
            }
        return red;
    };
    EXPECT_EQ(redPixels(), 0);
    const std::vector<T> over(check::kMaxPedObjects + 2, T::Ped);
    SetNetwork(*MakeNetwork(over));
    EXPECT_GT(redPixels(), 0) << budget->text().toStdString();
    view().Document().SetObjectType(1, T::Boat);  // still over: stays red
    EXPECT_GT(redPixels(), 0) << budget->text().toStdString();
    view().Document().SetObjectType(2, T::Boat);  // within again
    EXPECT_EQ(redPixels(), 0) << budget->text().toStdString();
    SetNetwork(*MakeNetwork({T::Car}));
    EXPECT_EQ(redPixels(), 0);
}

// The window's title as the window system shows it.
QString ShownTitle(MainWindow& frame) { return frame.windowHandle()->title(); }

TEST_F(StatusBarTest, TheTitleNamesTheNetworksFileAndMarksUnwrittenChanges) {
    const QString game = QDir::toNativeSeparators(QString::fromStdString(game_file()));
    WriteWhole(game_file(), IplBytes({T::Car, T::Ped}));
    EXPECT_EQ(ShownTitle(*frame), "untitled - vantrel");

    Trigger(kCmdLoad);
    EXPECT_EQ(ShownTitle(*frame), game + " - vantrel");
    view().Document().SetObjectType(1, T::Boat);
    EXPECT_EQ(ShownTitle(*frame), game + "* - vantrel") << "a change not yet written";
    view().Document().Undo();
    EXPECT_EQ(ShownTitle(*frame), game + " - vantrel") << "back to what the file holds";
    view().Document().Redo();

    const std::string other = this->game.File("data/maps/other.ipl");
    answers.Then(ChooseFile(QString::fromStdString(other)));
    Trigger(kCmdExport);
    EXPECT_EQ(ShownTitle(*frame), QDir::toNativeSeparators(QString::fromStdString(other)) + " - vantrel");

    Trigger(kCmdNew);
    EXPECT_TRUE(ShownTitle(*frame).startsWith("untitled")) << ShownTitle(*frame).toStdString();
    // Into the empty network an import is all it holds ...
    answers.Then(ChooseFile(QString::fromStdString(other)));
    Trigger(kCmdImport);
    EXPECT_EQ(ShownTitle(*frame), QDir::toNativeSeparators(QString::fromStdString(other)) + "* - vantrel");
    // ... and a second one joins it.
    answers.Then(ChooseFile(game));
    Trigger(kCmdImport);
    EXPECT_EQ(ShownTitle(*frame), QDir::toNativeSeparators(QString::fromStdString(other)) + "* - vantrel");
}

TEST_F(StatusBarTest, SaveAndRunSaysWhatItWroteAndKept) {
    const QString game = QDir::toNativeSeparators(QString::fromStdString(game_file()));
    WriteWhole(game_file(), "old");
    SetNetwork(*MakeNetwork({T::Car}));
    // A wine that starts well.
    const std::string wine = tools.File("bin/wine");
    WriteWhole(wine, "#!/bin/sh\nexit 0\n");
    fs::permissions(wine, fs::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(tools.File("bin")) + ":/usr/bin:/bin");
    Trigger(kCmdSaveAndRun);
    qputenv("PATH", path);
    EXPECT_EQ(frame->messagePane()->text(),
              "Written to " + game + "; the old file kept as " + game + ".bak. The game was started.");
    EXPECT_EQ(ReadWhole(game_file() + ".bak"), "old");
    EXPECT_EQ(ShownTitle(*frame), game + " - vantrel");
}

// A fresh start through the program's own start-up, with the game's file
// there or not: with it, the status bar says how to see its network.
TEST(FirstStart, TheStatusBarSaysFileLoadReadsTheGamesFileWhenItIsThere) {
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "with the game's file" : "without it");
        CurrentFolderGuard folderGuard;
        TempFolder program, game;
        WriteWhole(game.File("gta-vc.exe"), "");
        WriteWhole(program.File("config.cfg"), game.Path());
        if (present) WriteWhole(game.File("data/maps/paths.ipl"), IplBytes({T::Car}));
        std::unique_ptr<MainWindow> frame = CreateMainWindow(program.Path(), &CreateNodeEditor);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        EXPECT_EQ(frame->messagePane()->text(), present ? "File > Load reads data/maps/paths.ipl" : "Ready");
        EXPECT_FALSE(frame->messagePane()->Elided());
        EXPECT_EQ(frame->view()->Network().objectCount, 0) << "nothing is read before the user asks";
    }
}

}  // namespace
}  // namespace vantrel::test
