// The editor's anonymous memory at capacity: what a window just opened holds
// more than before it (window_MB: before any Load), once the Load of a capacity file is done and checked,
// and again after 1,000 node moves, each a step of its own, checked as they
// come, as multiples of the network table. One run, read from the system's
// count of the process's anonymous pages (Linux only). Beside each, what
// malloc counts in use over all threads' heaps (*_heap_MB): the rest is freed
// memory the heaps keep and what the GL driver maps by itself.
#include <benchmark/benchmark.h>

#if defined(__linux__)

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QWindow>

#include <fstream>
#include <malloc.h>
#include <memory>
#include <sstream>
#include <string>

#include "app/main_window.h"
#include "app/file_commands.h"
#include "bench/gui/gl_fixture.h"
#include "model/ipl_writer.h"
#include "tools/capacity/capacity_network.h"
#include "ui/node_editor_factory.h"

namespace vantrel::bench {
namespace {

// RssAnon of this process, in bytes; -1 when the system does not say.
double AnonymousBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssAnon:", 0) != 0) continue;
        std::istringstream fields(line.substr(8));
        double kib = -1;
        fields >> kib;
        return kib * 1024;
    }
    return -1;
}

// What malloc counts in use, over every thread's heap, in bytes.
double HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

bool WaitChecked(MainWindow& frame) {
    const QDeadlineTimer deadline(30000);
    while (!frame.problemsChecker()->Current()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    QCoreApplication::processEvents();
    return true;
}

void BM_EditorAnonymousMemory(benchmark::State& state) {
    GuiApplication();
    QTemporaryDir program, game;
    QDir(game.path()).mkpath("data/maps");
    {
        auto net = std::make_unique<PathNetwork>();
        capacity::FillCapacityNetwork(*net, 20240501);
        std::ofstream(game.path().toStdString() + "/data/maps/paths.ipl", std::ios::binary) << WritePathFile(*net, nullptr);
        std::ofstream(program.path().toStdString() + "/config.cfg", std::ios::binary) << game.path().toStdString() + "/";
    }
    const QString saved = QDir::currentPath();
    const double table = sizeof(PathNetwork);
    for (auto _ : state) {
        malloc_trim(0);
        const double before = AnonymousBytes();
        const double heapBefore = HeapInUse();
        auto frame = CreateMainWindow(program.path().toStdString() + "/", &CreateNodeEditor);
        frame->show();
        QCoreApplication::processEvents();
        const double window = AnonymousBytes() - before;
        const double windowHeap = HeapInUse() - heapBefore;
        frame->fileCommands().OnLoad();
        PathDocument& document = frame->workspace().Document();
        if (document.Network().objectCount != PathNetwork::kCapacity || !WaitChecked(*frame)) {
            state.SkipWithError("the editor's Load did not read and check the whole file");
            break;
        }
        const double afterLoad = AnonymousBytes() - before;
        for (int i = 0; i < 1000; ++i) {
            const int g = 1 + (i * 37) % PathNetwork::kCapacity;
            const PathNode& node = document.Network().objects[g].nodes[i % 3];
            document.SetSelection(Selection{g, i % 3});
            document.MoveSelectedNode(WorldPoint{node.x + 0.5f, node.y + 0.25f, node.z});
            document.EndGesture();
            // Now and then the checks catch up, as between a user's edits.
            if (i % 20 == 19) QCoreApplication::processEvents();
        }
        if (!WaitChecked(*frame)) {
            state.SkipWithError("the check never caught up with the edits");
            break;
        }
        const double afterEdits = AnonymousBytes() - before;
        const double editsHeap = HeapInUse() - heapBefore;
        state.counters["network_MB"] = table / 1e6;
        state.counters["window_MB"] = window / 1e6;
        state.counters["load_MB"] = afterLoad / 1e6;
        state.counters["load_x_network"] = afterLoad / table;
        state.counters["edits_MB"] = afterEdits / 1e6;
        state.counters["edits_x_network"] = afterEdits / table;
        state.counters["window_heap_MB"] = windowHeap / 1e6;
        state.counters["edits_heap_MB"] = editsHeap / 1e6;
        frame.reset();
        QCoreApplication::processEvents();
    }
    QDir::setCurrent(saved);
}
BENCHMARK(BM_EditorAnonymousMemory)->Name("Memory/EditorAnonymous")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel::bench

#endif
