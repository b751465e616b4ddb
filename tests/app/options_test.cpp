// File > Options: the folder shown, Browse, OK and Cancel, and the number of backups kept.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <filesystem>

#include "app/backup_generations.h"
#include "app/command_ids.h"
#include "app/options_dialog.h"
#include "view/path_view.h"
#include "shell_fixture.h"

namespace vantrel::test {
namespace {

// Fixture for the tests below. Most of them queue handlers in answers first and then call
// Trigger(kCmdOptions). The handlers act inside the modal dialogs, one handler for each dialog
// step, and the checks after Trigger read what the handlers recorded and what the dialog left in
// the workspace, the view or config.cfg.
class OptionsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // An empty file is enough here: the Browse tests only need a gta-vc.exe to pick in a
        // folder other than the current game's.
        WriteWhole(otherGame.File("gta-vc.exe"), "");
    }

    // Matches the whole button text exactly. ADD_FAILURE does not end the test, so a miss is
    // reported with the text looked for and the caller gets null.
    static QPushButton* Button(QWidget* dialog, const QString& text) {
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }
    // Takes the first line edit that findChild meets, so the folder box must stay ahead of any
    // other line edit in the dialog.
    static QString Shown(QWidget* dialog) { return dialog->findChild<QLineEdit*>()->text(); }

    TempFolder otherGame;
    TempFolder elsewhere;
};

TEST_F(OptionsTest, OkWithoutBrowseRewritesConfigWithTheGameFolder) {
    // With the old file gone, the later read can only succeed if OK wrote the file, even though
    // the folder itself did not change.
    std::filesystem::remove(program.File("config.cfg"));
    QString shown;
    answers.Then([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Options");
        EXPECT_TRUE(dialog->isModal());
        shown = Shown(dialog);
        QTest::mouseClick(Button(dialog, "OK"), Qt::LeftButton);
    });
    Trigger(kCmdOptions);
    EXPECT_EQ(shown.toStdString(), game.Path());
    EXPECT_EQ(ReadWhole(program.File("config.cfg")), game.Path());
    EXPECT_EQ(workspace().gameFolder, game.Path());
}

// Three handlers for two dialogs: Options, the file dialog over it, then Options again. Their
// order in the queue must match the order in which the dialogs come up.
TEST_F(OptionsTest, BrowseThenOkStoresTheChosenFolder) {
    QString shownAfterBrowse;
    std::string folderAfterBrowse;
    answers
        .Then([&](QWidget* dialog) {
            // Moves the current folder away from the program folder, so the check on
            // folderAfterBrowse passes only if something on the Browse path sets it back.
            std::filesystem::current_path(elsewhere.Path());
            // The click goes through Later so that this handler can end before Browse opens its
            // own modal dialog, which is the next handler's to answer. The pointer is captured by
            // value because the parameter is gone by then.
            Later([dialog] { QTest::mouseClick(Button(dialog, "Browse"), Qt::LeftButton); });
        })
        .Then(ChooseFile(QString::fromStdString(otherGame.File("gta-vc.exe"))))
        .Then([&](QWidget* dialog) {  // back in Options once the file dialog has gone
            shownAfterBrowse = Shown(dialog);
            folderAfterBrowse = CurrentFolder();
            QTest::mouseClick(Button(dialog, "OK"), Qt::LeftButton);
        });
    Trigger(kCmdOptions);
    EXPECT_TRUE(answers.AllAnswered());
    // The file picked was gta-vc.exe, but the box shows the folder that holds it.
    EXPECT_EQ(shownAfterBrowse.toStdString(), otherGame.Path());
    EXPECT_EQ(folderAfterBrowse, program.Path()) << "Browse returns to the program folder";
    EXPECT_EQ(workspace().gameFolder, otherGame.Path());
    EXPECT_EQ(ReadWhole(program.File("config.cfg")), otherGame.Path());
}

TEST_F(OptionsTest, CancelAfterBrowseKeepsFolderAndConfig) {
    // Read before the dialog opens, to prove that Cancel leaves the file's contents exactly as
    // they were.
    const std::string before = ReadWhole(program.File("config.cfg"));
    answers.Then([&](QWidget* dialog) { Later([dialog] { QTest::mouseClick(Button(dialog, "Browse"), Qt::LeftButton); }); })
        .Then(ChooseFile(QString::fromStdString(otherGame.File("gta-vc.exe"))))
        .Then([&](QWidget* dialog) { QTest::mouseClick(Button(dialog, "Cancel"), Qt::LeftButton); });
    Trigger(kCmdOptions);
    EXPECT_EQ(workspace().gameFolder, game.Path());
    EXPECT_EQ(ReadWhole(program.File("config.cfg")), before);
}

TEST_F(OptionsTest, CancelledBrowseKeepsTheShownFolder) {
    QString shown;
    QString startFolder;
    answers.Then([&](QWidget* dialog) { Later([dialog] { QTest::mouseClick(Button(dialog, "Browse"), Qt::LeftButton); }); })
        .Then([&](QWidget* modal) {
            // The start folder has to be read before the dialog is cancelled. If the modal is not
            // a QFileDialog, startFolder stays empty and the last check fails instead of crashing.
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) startFolder = dialog->directory().absolutePath();
            CancelDialog()(modal);
        })
        .Then([&](QWidget* dialog) {
            shown = Shown(dialog);
            QTest::mouseClick(Button(dialog, "OK"), Qt::LeftButton);
        });
    Trigger(kCmdOptions);
    EXPECT_EQ(shown.toStdString(), game.Path());
    EXPECT_EQ(ReadWhole(program.File("config.cfg")), game.Path());
    // Both sides go through QDir::absolutePath, so a trailing slash makes no difference.
    EXPECT_EQ(startFolder, QDir(QString::fromStdString(game.Path())).absolutePath()) << "Browse opens where the game is";
}

// The joint-height bound: 3 the first time, typed in, OK checks again with
// it and keeps it; Cancel keeps the old one.
TEST_F(OptionsTest, JointHeightBoundIsKeptAndReachesTheCheck) {
    ASSERT_NE(frame->problemsChecker(), nullptr);
    EXPECT_EQ(frame->problemsChecker()->Options().jointHeightBound, 3.0);
    // Queues the answer, then opens Options, so one call is a complete visit to the dialog.
    // selectAll makes the typed text replace the old value instead of adding to it.
    const auto typeBound = [&](const char* text, const char* button) {
        answers.Then([text, button](QWidget* dialog) {
            auto* box = dialog->findChild<QDoubleSpinBox*>("jointHeightBound");
            ASSERT_NE(box, nullptr);
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::mouseClick(Button(dialog, button), Qt::LeftButton);
        });
        Trigger(kCmdOptions);
    };
    typeBound("7.5", "OK");
    EXPECT_EQ(frame->problemsChecker()->Options().jointHeightBound, 7.5);
    EXPECT_EQ(OptionsDialog::StoredJointHeightBound(), 7.5);
    typeBound("1", "Cancel");
    // The cancelled 1 must not reach the checker, so the 7.5 from the visit before still holds.
    EXPECT_EQ(frame->problemsChecker()->Options().jointHeightBound, 7.5);
    typeBound("3", "OK");  // as the tests after this one expect
    EXPECT_EQ(OptionsDialog::StoredJointHeightBound(), 3.0);
}

// The lane width Show Lanes draws: 5 the first time, with a tip that says
// it is a drawing choice; typed with a point whatever the locale, it reaches
// the view and is kept by OK only.
TEST_F(OptionsTest, LaneWidthIsKeptAndReachesTheView) {
    EXPECT_EQ(frame->view()->Looks().laneWidth, kDefaultLaneWidth);
    // Returns the text the box held before typing, so each call also shows what the visit before
    // it kept: "5.0 units" at first, then "7.5 units" after 7.5 was accepted with OK.
    const auto typeWidth = [&](const char* text, const char* button) {
        QString tip, shown;
        answers.Then([&, text, button](QWidget* dialog) {
            auto* box = dialog->findChild<QDoubleSpinBox*>("laneWidth");
            ASSERT_NE(box, nullptr);
            tip = box->toolTip();
            shown = box->text();
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::mouseClick(Button(dialog, button), Qt::LeftButton);
        });
        Trigger(kCmdOptions);
        EXPECT_TRUE(tip.contains("drawing choice")) << tip.toStdString();
        return shown;
    };
    EXPECT_EQ(typeWidth("7.5", "OK").toStdString(), "5.0 units");
    EXPECT_EQ(frame->view()->Looks().laneWidth, 7.5f);
    EXPECT_EQ(OptionsDialog::StoredLaneWidth(), 7.5f);
    EXPECT_EQ(typeWidth("2", "Cancel").toStdString(), "7.5 units");
    EXPECT_EQ(frame->view()->Looks().laneWidth, 7.5f);
    typeWidth("5", "OK");  // as the tests after this one expect
    EXPECT_EQ(OptionsDialog::StoredLaneWidth(), kDefaultLaneWidth);
    EXPECT_EQ(frame->view()->Looks().laneWidth, kDefaultLaneWidth);
}

TEST_F(OptionsTest, EditBoxOnlyShowsTheFolderAndIsNamedByItsLabel) {
    // Built directly and opened with show(), which does not block, so the test can inspect it
    // without queued answers.
    OptionsDialog dialog(workspace().gameFolder, workspace().programFolder, frame.get());
    dialog.show();
    QLineEdit* edit = dialog.findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->isReadOnly());
    QTest::keyClicks(edit, "/somewhere/else/");
    EXPECT_EQ(edit->text().toStdString(), game.Path());
    EXPECT_EQ(dialog.chosenFolder(), game.Path());

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edit);
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->text(QAccessible::Name), "Gta ViceCity Full Path :");
    QLabel* label = dialog.findChild<QLabel*>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->buddy(), edit);

    QStringList buttons;
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
        QAccessibleInterface* bi = QAccessible::queryAccessibleInterface(b);
        buttons << bi->text(QAccessible::Name);
    }
    // The list comparison covers order and number too, so an added or moved push button fails
    // here.
    EXPECT_EQ(buttons, (QStringList{"Browse", "OK", "Cancel"}));
    EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), "Static");
}

// The number of backups kept: 20 at first, typed into its box, kept by OK
// only, and never below one (the box takes no 0).
TEST_F(OptionsTest, BackupsKeptIsSetByOkAndKeptByCancel) {
    // The rows build on each other: 7 with Cancel leaves the default, 7 with OK stores 7, 0 with
    // OK still leaves 7 because the box refuses it, and 12 with OK stores 12. Reordering them
    // changes the expected values.
    const struct {
        const char* typed;
        const char* button;
        int stored;
    } cases[] = {{"7", "Cancel", kDefaultBackupGenerations}, {"7", "OK", 7}, {"0", "OK", 7}, {"12", "OK", 12}};
    SetBackupGenerationsSetting(kDefaultBackupGenerations);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " then " + c.button);
        // Starts below the valid range, so the check for at least 1 also fails if the handler
        // never ran.
        int shown = -1;
        answers.Then([&](QWidget* dialog) {
            auto* box = dialog->findChild<QSpinBox*>("BackupsKept");
            ASSERT_TRUE(box);
            shown = box->value();
            box->selectAll();
            QTest::keyClicks(box, c.typed);
            // Makes the box settle the typed text into a value before the button is clicked; a
            // refused 0 falls back to a valid number here.
            box->interpretText();
            QTest::mouseClick(Button(dialog, c.button), Qt::LeftButton);
        });
        Trigger(kCmdOptions);
        EXPECT_GE(shown, 1);
        EXPECT_EQ(BackupGenerationsSetting(), c.stored);
    }
    // The setting outlives the dialog, so the default is put back for whatever runs next.
    SetBackupGenerationsSetting(kDefaultBackupGenerations);
}

}  // namespace
}  // namespace vantrel::test
