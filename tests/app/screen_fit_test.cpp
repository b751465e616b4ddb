// The first frame and the node editor on the screen, through the program's
// own start-up and under a window manager (openbox), so that title bars
// count. Run once as it comes and once more with
// QT_SCALE_FACTOR=1.5, where 800 pixels of ours take 1200 of the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include "app/main_window.h"
#include "tests/support/temp_folder.h"
#include "ui/node_editor_factory.h"

namespace vantrel::test {
namespace {

class ScreenFitTest : public testing::Test {
protected:
    void SetUp() override {
        WriteWhole(game.File("gta-vc.exe"), "");
        WriteWhole(program.File("config.cfg"), game.Path());
    }

    CurrentFolderGuard folderGuard;
    TempFolder program, game;
};

QWidget* NodeEditorWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Main") return w;
    return nullptr;
}

// The frame as the window manager has put it, once it has.
void AwaitFrames(const std::vector<QWidget*>& windows) {
    if (!qEnvironmentVariableIsSet("VANTREL_WINDOW_MANAGER")) return;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            for (QWidget* w : windows)
                if (w->frameGeometry() == w->geometry()) return false;
            return true;
        },
        3000));
    QTest::qWait(500);  // and any move that the frame brought about
}

TEST_F(ScreenFitTest, TheFirstFrameAndTheNodeEditorStandOnTheScreenAndBesideEachOtherWhereThereIsRoom) {
    std::unique_ptr<MainWindow> frame = CreateMainWindow(program.Path(), &CreateNodeEditor);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    QWidget* editor = NodeEditorWindow();
    ASSERT_TRUE(editor);
    AwaitFrames({frame.get(), editor});

    const QRect screen = frame->screen()->availableGeometry();
    const QRect main = frame->frameGeometry(), side = editor->frameGeometry();
    SCOPED_TRACE("screen " + std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + ", scale " +
                 qEnvironmentVariable("QT_SCALE_FACTOR", "1").toStdString());
    EXPECT_TRUE(screen.contains(main)) << main.x() << "," << main.y() << " " << main.width() << "x" << main.height();
    EXPECT_TRUE(screen.contains(side)) << side.x() << "," << side.y() << " " << side.width() << "x" << side.height();
    QStatusBar* bar = frame->statusBar();
    EXPECT_LE(bar->mapToGlobal(QPoint(0, bar->height() - 1)).y(), screen.bottom()) << "the status bar on the screen";

    const bool usualFits = screen.contains(QRect(QPoint(10, 10), QSize(800, 800) + (main.size() - frame->size())));
    if (usualFits) {
        EXPECT_EQ(frame->pos(), QPoint(10, 10)) << "where it always stood";
        EXPECT_EQ(frame->size(), QSize(800, 800));
    }
    const int beside = frame->x() + frame->width() + 5;
    if (beside + side.width() <= screen.right() + 1) {
        EXPECT_EQ(editor->pos(), QPoint(beside, frame->y())) << "beside the main window";
        if (usualFits) EXPECT_EQ(editor->pos(), QPoint(815, 10));
    } else {
        EXPECT_LT(side.left(), main.right()) << "over the main window rather than off the screen";
    }
}

}  // namespace
}  // namespace vantrel::test
