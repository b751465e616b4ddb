// The built program, started as a user starts it, on the sample town: after
// File > Load its window shows the network.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTest>

#include <filesystem>

#include "tests/support/event_wait.h"
#include "tests/support/temp_folder.h"
#include "x11_session.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

// Pixels in the colours of inner nodes (blue), end nodes (green) and links (magenta).
struct NetworkPixels {
    int inner = 0, end = 0, links = 0;
    int total() const { return inner + end + links; }
};

NetworkPixels CountNetworkPixels(const QImage& image, const QRect& area) {
    NetworkPixels n;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            if (r < 16 && g < 16 && b > 240) ++n.inner;
            else if (r < 16 && g > 240 && b < 16) ++n.end;
            else if (r > 240 && g < 16 && b > 240) ++n.links;
        }
    }
    return n;
}

class EndToEndTest : public testing::Test {
protected:
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    // Starts the built program from a folder of its own, beside map.BMP and
    // a config.cfg naming the sample game folder, with `environment` added.
    void StartProgram(const QStringList& environment = {}) {
        const fs::path bin = VANTREL_BIN_DIR;
        const fs::path sample = bin / "sample-game";
        ASSERT_TRUE(fs::exists(sample / "data/maps/paths.ipl")) << "the build writes the sample game folder";
        ASSERT_TRUE(fs::exists(bin / "map.BMP"));
        fs::copy_file(bin / "vantrel", home.File("vantrel"));
        fs::copy_file(bin / "map.BMP", home.File("map.BMP"));
        WriteWhole(home.File("config.cfg"), fs::canonical(sample).string() + "/");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& entry : environment) env.insert(entry.section('=', 0, 0), entry.section('=', 1));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(QString::fromStdString(elsewhere.Path()));
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QString::fromStdString(home.File("vantrel")), {});
        ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();
    }

    QImage Shot(unsigned long window) {
        return QGuiApplication::primaryScreen()->grabWindow(static_cast<WId>(window)).toImage();
    }

    TempFolder home;
    TempFolder elsewhere;
    QProcess program;
};

TEST_F(EndToEndTest, TheProgramShowsTheSampleTownAfterLoad) {
    if (QGuiApplication::platformName() != "xcb" || !XTestAvailable())
        GTEST_SKIP() << "drives the program through the X server's XTest extension";
    StartProgram();
    if (HasFatalFailure()) return;

    unsigned long window = 0;
    ASSERT_EVENTUALLY_WITHIN((window = FindMainWindow(program.processId())) != 0 && WindowIsViewable(window),
                             30000);
    const QRect rect = ScreenRect(window);
    EXPECT_EQ(rect.size(), QSize(800, 800));
    // The view: the middle of the window, clear of menu, toolbar and status bar.
    const QRect viewArea(100, 150, 600, 500);

    // The ground shows, and no network yet.
    QImage before;
    ASSERT_EVENTUALLY_WITHIN(!(before = Shot(window)).isNull(), 10000);
    EXPECT_EQ(CountNetworkPixels(before, viewArea).total(), 0);

    // Focus on the view, then File > Load from the keyboard: Alt+F opens the
    // menu on "New", Down moves to "Load".
    ClickAt(rect.left() + rect.width() / 2, rect.top() + rect.height() / 2);
    QTest::qWait(300);
    PressChord({"Alt_L", "f"});
    QTest::qWait(300);
    PressChord({"Down"});
    QTest::qWait(100);
    PressChord({"Return"});

    NetworkPixels seen;
    ASSERT_EVENTUALLY_WITHIN((seen = CountNetworkPixels(Shot(window), viewArea)).total() > 50, 30000)
        << "network pixels: " << seen.inner << " inner, " << seen.end << " end, " << seen.links << " links";
    EXPECT_GT(seen.inner, 0);
    EXPECT_GT(seen.end, 0);
    EXPECT_GT(seen.links, 0);

    // File > Exit ends the program at once.
    PressChord({"Alt_L", "f"});
    QTest::qWait(300);
    PressChord({"x"});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// Where Qt has no OpenGL at all the view cannot be set up: the program says so,
// then runs on without a picture, and its windows and commands keep working.
TEST_F(EndToEndTest, WithoutOpenGLTheProgramSaysSoAndRunsOn) {
    if (QGuiApplication::platformName() != "xcb" || !XTestAvailable())
        GTEST_SKIP() << "drives the program through the X server's XTest extension";
    StartProgram({"QT_XCB_GL_INTEGRATION=none"});
    if (HasFatalFailure()) return;
    const auto pid = program.processId();
    const QSize mainSize(800, 800);

    // The message box: the program's other shown window titled "vantrel".
    const auto messageBox = [&]() -> unsigned long {
        for (unsigned long w : FindProcessWindows(pid, "vantrel"))
            if (WindowIsViewable(w) && ScreenRect(w).size() != mainSize) return w;
        return 0;
    };
    unsigned long box = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (box = messageBox()) != 0; }, 30000)) << "no message came up";
    const QRect boxRect = ScreenRect(box);
    ClickAt(boxRect.center().x(), boxRect.top() + 10);  // gives it the focus
    QTest::qWait(200);
    PressChord({"Return"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return messageBox() == 0; }, 10000)) << "OK did not close the message";

    unsigned long window = 0;
    const auto mainWindowShown = [&] {
        const unsigned long w = FindMainWindow(pid);
        if (w && WindowIsViewable(w) && ScreenRect(w).size() == mainSize) window = w;
        return window != 0;
    };
    ASSERT_TRUE(QTest::qWaitFor(mainWindowShown, 10000)) << "the main window is not shown";
    const auto nodeEditorShown = [&] {
        for (unsigned long w : FindProcessWindows(pid, "Main"))
            if (WindowIsViewable(w)) return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(nodeEditorShown, 10000)) << "no node editor";
    // Still running once the window has been drawn and flushed.
    EXPECT_FALSE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 2000))
        << "the program ended after the message";
    ASSERT_EQ(program.state(), QProcess::Running);

    // The view's keys and File > Load, then File > Exit.
    const QRect rect = ScreenRect(window);
    ClickAt(rect.left() + rect.width() / 2, rect.top() + rect.height() / 2);
    QTest::qWait(300);
    PressChord({"1"});
    PressChord({"Alt_L", "f"});
    QTest::qWait(300);
    PressChord({"Down"});
    QTest::qWait(100);
    PressChord({"Return"});
    EXPECT_FALSE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 2000))
        << "the program ended on Load";
    ASSERT_EQ(program.state(), QProcess::Running);
    PressChord({"Alt_L", "f"});
    QTest::qWait(300);
    PressChord({"x"});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
}  // namespace vantrel::test
