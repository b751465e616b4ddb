// Load and New over changes not yet written, as a user meets them: the
// toolbar's buttons and the question's buttons clicked through the X server,
// under a window manager. The question comes only when there are such
// changes, and offers Save, Discard and Cancel as closing does.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <QToolBar>

#include <cstdlib>

#include "app/command_ids.h"
#include "model/ipl_writer.h"
#include "network_files.h"
#include "shell_fixture.h"
#include "tests/support/event_wait.h"
#include "tests/support/same_bytes.h"
#include "desktop_session.h"

namespace vantrel::test {
namespace {

using T = ObjectType;

class UnsavedChangesTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        if (HasFatalFailure()) return;
        if (QGuiApplication::platformName() != "xcb" || !XTestAvailable())
            GTEST_SKIP() << "gives its input through the X server's XTest extension";
        ASSERT_TRUE(std::getenv("VANTREL_WINDOW_MANAGER")) << "runs under a window manager (run-gui-test.sh)";
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }

    std::string GameFile() const { return game.File("data/maps/paths.ipl"); }
    static void ClickOn(QWidget* widget) {
        const QPoint at = widget->mapToGlobal(widget->rect().center());
        ClickAt(at.x(), at.y());
    }
    void ClickToolButton(int command) { ClickOn(frame->toolBar()->widgetForAction(frame->action(command))); }
    // Clicks the question's `answer` once the window manager has placed it,
    // keeping what it asked.
    static ModalAnswers::Handler ClickAnswer(QMessageBox::StandardButton answer, QString* asked) {
        return [answer, asked](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_TRUE(box) << "a question";
            *asked = box->text() + "\n" + box->informativeText();
            QStringList buttons;
            for (QAbstractButton* b : box->buttons()) buttons << b->text().remove('&');
            buttons.sort();
            EXPECT_EQ(buttons, (QStringList{"Cancel", "Discard", "Save"}));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
            QTest::qWait(200);
            ClickOn(box->button(answer));
        };
    }
};

TEST_F(UnsavedChangesTest, LoadAndNewAskFirstOnlyWhenChangesAreNotWritten) {
    const std::string original = IplBytes({T::Car, T::Ped});
    const struct {
        const char* what;
        int command;
        bool changed;
        QMessageBox::StandardButton answer;  // NoButton: no question
        int objects;                         // what the network then holds
        T first;                             // the type of its first object
        bool fileSaved;
        bool modified;  // after New always: the emptied network is not written
    } cases[] = {
        {"Load over a network as the file holds it", kCmdLoad, false, QMessageBox::NoButton, 2, T::Car, false, false},
        {"Load, Cancel", kCmdLoad, true, QMessageBox::Cancel, 2, T::Boat, false, true},
        {"Load, Discard", kCmdLoad, true, QMessageBox::Discard, 2, T::Car, false, false},
        {"Load, Save", kCmdLoad, true, QMessageBox::Save, 2, T::Boat, true, false},
        {"New over a network as the file holds it", kCmdNew, false, QMessageBox::NoButton, 0, T::None, false, true},
        {"New, Cancel", kCmdNew, true, QMessageBox::Cancel, 2, T::Boat, false, true},
        {"New, Discard", kCmdNew, true, QMessageBox::Discard, 0, T::None, false, true},
        {"New, Save", kCmdNew, true, QMessageBox::Save, 0, T::None, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteWhole(GameFile(), original);
        Trigger(kCmdLoad);  // nothing unwritten yet: no question
        ASSERT_FALSE(view().Document().Modified());
        if (c.changed) view().Document().SetObjectType(1, T::Boat);
        const std::string edited = WritePathFile(view().Network(), nullptr);

        QString asked;
        if (c.answer != QMessageBox::NoButton) answers.Then(ClickAnswer(c.answer, &asked));
        ClickToolButton(c.command);
        if (c.answer != QMessageBox::NoButton) {
            ASSERT_EVENTUALLY(answers.AllAnswered());
            EXPECT_TRUE(asked.startsWith("The network has changes that are not written to a file.\nSave writes them "
                                         "over the game's path file, then "))
                << asked.toStdString();
            EXPECT_TRUE(asked.endsWith(c.command == kCmdLoad ? "reads it back." : "empties the network."))
                << asked.toStdString();
        }
        EXPECT_EVENTUALLY_EQ(view().Network().objectCount, c.objects);
        if (c.objects > 0) EXPECT_EQ(view().Network().objects[1].type, c.first);
        EXPECT_EQ(view().Document().Modified(), c.modified);
        EXPECT_SAME_BYTES(c.fileSaved ? edited : original, ReadWhole(GameFile()));
        EXPECT_EQ(frame->isWindowModified(), c.modified) << "the title's *";
        view().Document().MarkSaved();  // the next case starts from the file
    }
}

}  // namespace
}  // namespace vantrel::test
