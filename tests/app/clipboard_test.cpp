// Copy and paste through the system clipboard, between two editors that run
// as two processes: this test copies a junction of three objects, then starts
// itself again as the other editor, which pastes what the clipboard holds into
// its own network and writes what it got to a file. Path lines typed in a
// text editor paste in too, and a paste past the game's tables pastes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStatusBar>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

#include "app/command_ids.h"
#include "edit/path_clipboard.h"
#include "shell_fixture.h"

namespace vantrel::test {
namespace {

constexpr char kPeerVariable[] = "VANTREL_CLIPBOARD_PEER";

void Chain(PathNetwork& net, int g, ObjectType type, std::initializer_list<std::pair<float, float>> points) {
    PathObject& object = net.objects[g];
    object.type = type;
    int n = 0;
    for (auto [x, y] : points) {
        object.nodes[n] = PathNode{1, n == 0 ? -1.0f : static_cast<float>(n - 1), 0, x, y, 9, 0, 1, 1, 0, 0, 1};
        ++n;
    }
    for (int i = 1; i + 1 < n; ++i) object.nodes[i].kind = 2;
    net.objectCount = std::max(net.objectCount, g);
}

// Three car objects meeting at (0, 0): the junction the first editor copies.
std::unique_ptr<PathNetwork> Junction() {
    auto net = std::make_unique<PathNetwork>();
    Chain(*net, 1, ObjectType::Car, {{-100, 0}, {-50, 0}, {0, 0}});
    Chain(*net, 2, ObjectType::Car, {{0, 0}, {50, 0}, {100, 0}});
    Chain(*net, 3, ObjectType::Car, {{0, 0}, {0, 50}, {0, 100}});
    return net;
}

// The other editor's own network: a road whose free end lies half a unit
// from the junction's end at (100, 0).
std::unique_ptr<PathNetwork> Road() {
    auto net = std::make_unique<PathNetwork>();
    Chain(*net, 1, ObjectType::Car, {{100.5f, 0}, {200, 0}});
    return net;
}

using Clipboard = ShellFixture;

// The other editor: runs only when the first one starts it.
TEST_F(Clipboard, PeerPastesWhatTheClipboardHolds) {
    const QString out = qEnvironmentVariable(kPeerVariable);
    if (out.isEmpty()) GTEST_SKIP() << "started by CopyInOneEditorPasteInAnother";
    SetNetwork(*Road());
    Trigger(kCmdPasteInPlace);
    const PathNetwork& net = view().Network();
    std::vector<int> all;
    for (int g = 1; g <= net.objectCount; ++g) all.push_back(g);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(CopiedText(net, all)));
}

TEST_F(Clipboard, CopyInOneEditorPasteInAnother) {
    if (!qEnvironmentVariable(kPeerVariable).isEmpty()) GTEST_SKIP() << "the peer runs the other test";
    SetNetwork(*Junction());
    workspace().Document().SetSelectedNodes(NodeSet({MakeNodeRef(1, 2), MakeNodeRef(2, 0), MakeNodeRef(3, 1)}));
    Trigger(kCmdEditCopy);
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.contains("path\r\n") && text.endsWith("end\r\n")) << "a path section, as a text editor shows it";
    EXPECT_EQ(ObjectsFromText(text.toStdString()).size(), 3u) << "the three objects that hold a selected node";

    TempFolder results;
    const QString out = QString::fromStdString(results.File("pasted.ipl"));
    QProcess peer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kPeerVariable, out);
    peer.setProcessEnvironment(environment);
    peer.setProcessChannelMode(QProcess::ForwardedChannels);
    peer.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=Clipboard.PeerPastesWhatTheClipboardHolds"});
    ASSERT_TRUE(peer.waitForStarted(10000));
    // The clipboard's owner answers the peer's request from its event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(peer.exitCode(), 0);

    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<PathObject> got = ObjectsFromText(file.readAll().toStdString());
    ASSERT_EQ(got.size(), 4u) << "the road and the junction's three objects";
    const auto junction = Junction();
    for (int i = 1; i <= 3; ++i) {
        PathObject expected = junction->objects[i];
        if (i == 2) expected.nodes[2].x = 100.5f;  // the end within a unit of the road's free end joins it
        EXPECT_EQ(std::memcmp(&got[i], &expected, sizeof expected), 0) << "object " << i << ", links and all";
    }
}

// Ctrl+V, pressed as a user presses it: the accelerator's action runs Paste
// by name, and the observers hear one notice, which already holds the
// pasted objects and their nodes as the set.
TEST_F(Clipboard, CtrlVIsOnePasteAndOneNotice) {
    if (!qEnvironmentVariable(kPeerVariable).isEmpty()) GTEST_SKIP();
    SetNetwork(*Junction());
    workspace().Document().SetSelection({2, 0});
    Trigger(kCmdEditCopy);
    EXPECT_EQ(frame->statusBar()->currentMessage(), "1 object copied.");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), CopiedText(*Junction(), {2}));

    struct Heard : DocumentObserver {
        void DocumentChanged(const PathDocument& document, const DocumentChange&) override {
            sets.push_back(document.SelectedNodes().Size());
            counts.push_back(document.Network().objectCount);
        }
        std::vector<std::size_t> sets;
        std::vector<int> counts;
    } heard;
    workspace().Document().AddObserver(&heard);
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    workspace().Document().RemoveObserver(&heard);
    EXPECT_EQ(view().Network().objectCount, 4);
    EXPECT_EQ(heard.counts, std::vector<int>{4});
    EXPECT_EQ(heard.sets, std::vector<std::size_t>{3}) << "one notice, with the pasted set in it";
    EXPECT_EQ(frame->statusBar()->currentMessage(), "1 object pasted.");
    EXPECT_EQ(workspace().Document().UndoName(), "Paste");
}

TEST_F(Clipboard, PathLinesFromATextEditorPasteAndAFullTablePastesNothing) {
    if (!qEnvironmentVariable(kPeerVariable).isEmpty()) GTEST_SKIP();
    QGuiApplication::clipboard()->setText(
        "path\n1, -1\n1, -1, 0, 160, 320, 144, 0, 1, 1, 2, 0, 1\n1, 0, 0, 320, 320, 144, 0, 1, 1, 2, 0, 1\n"
        "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n"
        "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n"
        "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n"
        "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\nend\n");
    Trigger(kCmdPasteInPlace);
    const PathNetwork& net = view().Network();
    ASSERT_EQ(net.objectCount, 1) << frame->statusBar()->currentMessage().toStdString();
    EXPECT_EQ(net.objects[1].type, ObjectType::Car);
    EXPECT_EQ(net.objects[1].nodes[1].x, 20);
    EXPECT_EQ(workspace().Document().SelectedNodes().Size(), 2u) << "the pasted nodes are selected";

    // A network with every car and boat group of the game in use.
    auto full = std::make_unique<PathNetwork>();
    for (int g = 1; g <= 1024; ++g) Chain(*full, g, ObjectType::Car, {{static_cast<float>(g), 0}});
    SetNetwork(*full);
    Trigger(kCmdPasteInPlace);
    EXPECT_EQ(view().Network().objectCount, 1024);
    EXPECT_EQ(frame->statusBar()->currentMessage(),
              "Nothing was pasted: the network would hold 1,025 car and boat objects, 1 more than the game's 1,024.");
}

}  // namespace
}  // namespace vantrel::test
