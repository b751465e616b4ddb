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
#include <string>
#include <vector>

#include <signal.h>
#include <sys/types.h>

#include "edit/journal.h"
#include "tests/support/event_wait.h"
#include "tests/support/same_bytes.h"
#include "tests/support/temp_folder.h"
#include "desktop_session.h"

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
    // Its recovery journals go to a data folder of the test's, never the
    // user's: a program the test kills leaves one behind.
    // With `shellLine`, the program is started by /bin/sh running that line
    // with the program as $0, for arguments QProcess cannot pass.
    void StartProgram(const QStringList& environment = {}, const QStringList& arguments = {},
                      const QString& shellLine = {}) {
        const fs::path bin = VANTREL_BIN_DIR;
        const fs::path sample = bin / "sample-game";
        ASSERT_TRUE(fs::exists(sample / "data/maps/paths.ipl")) << "the build writes the sample game folder";
        ASSERT_TRUE(fs::exists(bin / "map.BMP"));
        if (!fs::exists(home.File("vantrel"))) {  // a second start runs the same copy
            fs::copy_file(bin / "vantrel", home.File("vantrel"));
            fs::copy_file(bin / "map.BMP", home.File("map.BMP"));
            WriteWhole(home.File("config.cfg"), fs::canonical(sample).string() + "/");
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", QString::fromStdString(data.Path()));
        for (const QString& entry : environment) env.insert(entry.section('=', 0, 0), entry.section('=', 1));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(QString::fromStdString(elsewhere.Path()));
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (shellLine.isEmpty()) {
            program.start(QString::fromStdString(home.File("vantrel")), arguments);
        } else {
            program.start("/bin/sh", {"-c", shellLine, QString::fromStdString(home.File("vantrel"))});
        }
        ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();
    }

    QImage Shot(unsigned long window) {
        return QGuiApplication::primaryScreen()->grabWindow(static_cast<WId>(window)).toImage();
    }

    TempFolder home;
    TempFolder elsewhere;
    TempFolder data;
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
    // The new object is not written: Load asks first, and Discard lets it go.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (box = messageBox()) != 0; }, 10000)) << "Load did not ask";
    const QRect questionRect = ScreenRect(box);
    ClickAt(questionRect.center().x(), questionRect.top() + 10);
    QTest::qWait(200);
    PressChord({"Alt_L", "d"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return messageBox() == 0; }, 10000)) << "Discard did not close the question";
    EXPECT_FALSE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 2000))
        << "the program ended on Load";
    ASSERT_EQ(program.state(), QProcess::Running);
    ClickAt(rect.left() + rect.width() / 2, rect.top() + rect.height() / 2);  // the keys go to the main window again
    QTest::qWait(300);
    PressChord({"Alt_L", "f"});
    QTest::qWait(300);
    PressChord({"x"});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// `vantrel FILE...` imports the files at start, each one step, the names
// taken from where the program was started: the journal says so.
TEST_F(EndToEndTest, FilesNamedAtStartAreImported) {
    const fs::path sample = fs::path(VANTREL_BIN_DIR) / "sample-game/data/maps/paths.ipl";
    fs::copy_file(sample, elsewhere.File("town.ipl"));
    fs::copy_file(sample, elsewhere.File("again.ipl"));
    StartProgram({}, {"town.ipl", elsewhere.File("again.ipl").c_str()});
    if (HasFatalFailure()) return;
    std::size_t steps = 0;
    int objects = 0;
    const auto journalSays = [&] {
        for (const auto& e : fs::recursive_directory_iterator(data.Root())) {
            if (e.path().extension() != ".vtj") continue;
            const RecoveredSession r = RecoverJournal(ReadWhole(e.path().string()));
            steps = r.steps;
            objects = r.network->objectCount;
            return steps == 2;
        }
        return false;
    };
    EXPECT_EVENTUALLY_WITHIN(journalSays(), 30000) << steps << " steps";
    const std::string text = ReadWhole(sample.string());
    int headers = 0;  // the sample's objects: lines that start a header ("0, -1", "1, -1", "2, -1")
    for (std::size_t at = text.find("path\r\n"); at != std::string::npos; at = text.find("\n", at + 1)) {
        if (text.compare(at + 1, 4, "0, -") == 0 || text.compare(at + 1, 4, "1, -") == 0 ||
            text.compare(at + 1, 4, "2, -") == 0)
            ++headers;
    }
    EXPECT_GT(headers, 0);
    EXPECT_EQ(objects, 2 * headers) << "both files, one after the other";
}

// A file name that is no UTF-8 keeps its bytes from the command line to the
// file: `vantrel $'caf\xe9.ipl'` imports it, with no message in between.
TEST_F(EndToEndTest, AFileNamedInBytesThatAreNoUtf8IsImported) {
    const fs::path sample = fs::path(VANTREL_BIN_DIR) / "sample-game/data/maps/paths.ipl";
    fs::copy_file(sample, elsewhere.File("caf\xe9.ipl"));
    // QProcess would pass the name as UTF-8: the shell's printf makes the byte.
    StartProgram({}, {}, "exec \"$0\" \"$(printf 'caf\\351.ipl')\"");
    if (HasFatalFailure()) return;
    std::size_t steps = 0;
    int objects = 0;
    const auto journalSays = [&] {
        for (const auto& e : fs::recursive_directory_iterator(data.Root())) {
            if (e.path().extension() != ".vtj") continue;
            const RecoveredSession r = RecoverJournal(ReadWhole(e.path().string()));
            steps = r.steps;
            objects = r.network ? r.network->objectCount : 0;
            return steps == 1 && objects > 0;
        }
        return false;
    };
    EXPECT_EVENTUALLY_WITHIN(journalSays(), 30000) << steps << " steps, " << objects << " objects";
}

// Types `text` as keys: lower-case letters, digits and / . - _ (what our
// temporary paths hold).
void TypeText(const std::string& text) {
    for (char c : text) {
        const std::string letter(1, c);
        if (c == '/') PressChord({"slash"});
        else if (c == '.') PressChord({"period"});
        else if (c == '-') PressChord({"minus"});
        else if (c == '_') PressChord({"Shift_L", "underscore"});
        else PressChord({letter.c_str()});
        QTest::qWait(5);
    }
}

// Edits, a SIGKILL, and the next start: the restored network is the one
// before the kill, byte for byte on Export, and Undo still steps back
// through the edits. A clean exit then removes the journal.
TEST_F(EndToEndTest, AfterAKillTheNextStartRestoresTheWork) {
    if (QGuiApplication::platformName() != "xcb" || !XTestAvailable())
        GTEST_SKIP() << "drives the program through the X server's XTest extension";
    StartProgram();
    if (HasFatalFailure()) return;
    unsigned long window = 0;
    ASSERT_EVENTUALLY_WITHIN((window = FindMainWindow(program.processId())) != 0 && WindowIsViewable(window),
                             30000);
    QRect rect = ScreenRect(window);
    const QPoint centre = rect.center();
    ClickAt(centre.x(), centre.y());  // the focus; nothing there to pick yet
    QTest::qWait(300);

    const auto menuItem = [](int downs) {
        PressChord({"Alt_L", "f"});
        QTest::qWait(300);
        for (int i = 0; i < downs; ++i) {
            PressChord({"Down"});
            QTest::qWait(50);
        }
        PressChord({"Return"});
    };
    // File > Export (New, Load, Save, Save and Run, Import, Recent Imports, Export), to `file`.
    const auto exportTo = [&](const std::string& file) {
        // The main window's status bar first: the keys go to its menu, never
        // to the node editor beside it.
        ClickAt(rect.center().x(), rect.bottom() - 5);
        QTest::qWait(300);
        menuItem(6);
        // The file dialog up, then a moment for its name box to take the
        // focus: typed before, the name would go to the map as commands.
        const auto saveAsShown = [&] {
            for (unsigned long w : FindProcessWindows(program.processId(), "Save As"))
                if (WindowIsViewable(w)) return true;
            return false;
        };
        ASSERT_EVENTUALLY_WITHIN(saveAsShown(), 20000) << "no file dialog for " << file;
        QTest::qWait(300);
        TypeText(file);
        PressChord({"Return"});
        EXPECT_EVENTUALLY_WITHIN(fs::exists(file) && ReadWhole(file).find("\nend\r\n", 8) != std::string::npos &&
                                     ReadWhole(file).size() > 100,
                                 20000)
            << file;
        QTest::qWait(300);
    };
    const auto at = [&](int dx, int dy) { MoveTo(centre.x() + dx, centre.y() + dy); QTest::qWait(100); };

    menuItem(1);  // Load
    QTest::qWait(1500);
    exportTo(elsewhere.File("loaded.ipl"));
    // A car object placed with its node following the pointer, a node added
    // to it, and a ped object.
    at(-120, -80);
    PressChord({"1"});
    QTest::qWait(100);
    at(-100, -60);
    ClickAt(centre.x() - 100, centre.y() - 60);
    QTest::qWait(200);
    at(-60, -60);
    PressChord({"a"});
    QTest::qWait(100);
    at(-40, -30);
    ClickAt(centre.x() - 40, centre.y() - 30);
    QTest::qWait(200);
    at(150, 90);
    PressChord({"2"});
    QTest::qWait(100);
    ClickAt(centre.x() + 150, centre.y() + 90);
    QTest::qWait(200);
    exportTo(elsewhere.File("before.ipl"));
    ASSERT_NE(ReadWhole(elsewhere.File("before.ipl")), ReadWhole(elsewhere.File("loaded.ipl"))) << "the edits took";

    QTest::qWait(300);
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);

    StartProgram();
    if (HasFatalFailure()) return;
    const auto pid = program.processId();
    // A question: the program's shown window titled "vantrel" that is not the main window.
    const auto questionWindow = [&] {
        unsigned long found = 0;
        for (unsigned long w : FindProcessWindows(pid, "vantrel"))
            if (WindowIsViewable(w) && w != FindMainWindow(pid)) found = w;
        return found;
    };
    unsigned long question = 0;
    ASSERT_EVENTUALLY_WITHIN((question = questionWindow()) != 0, 30000) << "no restore question";
    const QRect box = ScreenRect(question);
    ClickAt(box.center().x(), box.top() + 10);
    QTest::qWait(200);
    PressChord({"Return"});  // Restore, the default
    QTest::qWait(500);
    ASSERT_EVENTUALLY_WITHIN((window = FindMainWindow(pid)) != 0 && WindowIsViewable(window), 10000);
    // The title names the file the network stood for (the last Export's), not yet written.
    const std::string title = elsewhere.File("before.ipl") + "* - vantrel";
    EXPECT_EVENTUALLY_WITHIN(!FindProcessWindows(pid, title.c_str()).empty(), 10000) << title;
    rect = ScreenRect(window);
    ClickAt(rect.center().x(), rect.bottom() - 5);  // the status bar: the focus, no edit
    QTest::qWait(300);

    exportTo(elsewhere.File("restored.ipl"));
    EXPECT_SAME_BYTES(ReadWhole(elsewhere.File("before.ipl")), ReadWhole(elsewhere.File("restored.ipl")))
        << "the restored network is the one before the kill";
    ClickAt(rect.center().x(), rect.bottom() - 5);
    QTest::qWait(300);
    for (int i = 0; i < 3; ++i) {
        PressChord({"Control_L", "z"});
        QTest::qWait(150);
    }
    exportTo(elsewhere.File("undone.ipl"));
    EXPECT_SAME_BYTES(ReadWhole(elsewhere.File("loaded.ipl")), ReadWhole(elsewhere.File("undone.ipl")))
        << "three undos step back through the three edits";

    // A redo, so that there is something unwritten (Export wrote the rest);
    // then File > Exit, and Discard at the close question: a clean end.
    ClickAt(rect.center().x(), rect.bottom() - 5);
    QTest::qWait(300);
    PressChord({"Control_L", "y"});
    QTest::qWait(300);
    PressChord({"Alt_L", "f"});
    QTest::qWait(300);
    PressChord({"x"});
    ASSERT_EVENTUALLY_WITHIN((question = questionWindow()) != 0, 10000) << "no close question";
    const QRect closeBox = ScreenRect(question);
    ClickAt(closeBox.center().x(), closeBox.top() + 10);
    QTest::qWait(200);
    PressChord({"Alt_L", "d"});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(data.Root()))
        if (e.path().extension() == ".vtj") left.push_back(e.path().string());
    EXPECT_TRUE(left.empty()) << "a clean exit removes the journal: " << testing::PrintToString(left);
}

}  // namespace
}  // namespace vantrel::test
