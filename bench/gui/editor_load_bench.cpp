// Load of a capacity-size paths.ipl through the editor's own Load command
// (progress dialog shown, the real node editor's object list filled, the
// network cleared first), with the ratio against the bare reader on the
// same bytes, both measured in the same run, iteration by iteration; set it
// beside Read/Load of the same run too (io_bench.cpp): at most three times.
// Load/Editor loads two capacity files by turns, so that every Load
// replaces every object (a whole undo step, a new check); Load/EditorFirst
// is the first Load of a window just opened.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QWindow>

#include <chrono>
#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>

#include "app/file_commands.h"
#include "app/main_window.h"
#include "bench/bench_app.h"
#include "bench/gui/gl_fixture.h"
#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "tools/capacity/capacity_network.h"
#include "ui/node_editor_factory.h"

namespace vantrel {
namespace {

bool WaitExposed(QWidget& window) {
    QElapsedTimer clock;
    clock.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return window.windowHandle() && window.windowHandle()->isExposed();
}

// One bare read of `bytes` into `into`, cleared first, in seconds.
double ReaderSeconds(const std::string& bytes, PathNetwork& into) {
    const auto start = std::chrono::steady_clock::now();
    ClearNetwork(into);
    ReadPathSection(bytes, into, ReadRules::Load, nullptr);
    benchmark::DoNotOptimize(into.objectCount);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SetReaderCounters(benchmark::State& state, double editorSeconds, double readerSeconds) {
    state.counters["reader_ms"] = 1000 * readerSeconds / std::max<double>(1, state.iterations());
    state.counters["ratio_vs_reader"] = readerSeconds > 0 ? editorSeconds / readerSeconds : 0;
}

std::string CapacityFile(std::uint32_t seed) {
    auto net = std::make_unique<PathNetwork>();
    capacity::FillCapacityNetwork(*net, seed);
    return WritePathFile(*net, nullptr);
}

// A program folder with config.cfg and a game folder holding the file.
struct CapacityGame {
    QTemporaryDir program;
    QTemporaryDir game;
    std::string bytes;

    CapacityGame() : bytes(CapacityFile(20240501)) {
        QDir(game.path()).mkpath("data/maps");
        Put(bytes);
        std::ofstream(program.path().toStdString() + "/config.cfg", std::ios::binary)
            << game.path().toStdString() + "/";
    }
    void Put(const std::string& file) const {
        std::ofstream(game.path().toStdString() + "/data/maps/paths.ipl", std::ios::binary) << file;
    }
};

void BM_EditorLoadOfCapacityFile(benchmark::State& state) {
    bench::GuiApplication();
    CapacityGame files;
    const QString saved = QDir::currentPath();
    auto frame = CreateMainWindow(files.program.path().toStdString() + "/", &CreateNodeEditor);
    frame->show();
    if (!WaitExposed(*frame)) {
        state.SkipWithError("the main window never showed");
        return;
    }
    const std::string byTurns[] = {CapacityFile(7), files.bytes};
    auto baseline = std::make_unique<PathNetwork>();
    double editorSeconds = 0;
    double readerSeconds = 0;
    std::size_t turn = 0;
    for (auto _ : state) {
        const std::string& bytes = byTurns[turn++ % 2];
        files.Put(bytes);
        const auto start = std::chrono::steady_clock::now();
        frame->fileCommands().OnLoad();
        const auto loaded = std::chrono::steady_clock::now();
        const double editor = std::chrono::duration<double>(loaded - start).count();
        state.SetIterationTime(editor);
        editorSeconds += editor;

        readerSeconds += ReaderSeconds(bytes, *baseline);

        if (frame->view()->Network().objectCount != PathNetwork::kCapacity) {
            state.SkipWithError("the editor's Load did not read the whole file");
            break;
        }
        QCoreApplication::processEvents();  // between loads, as a user would wait
    }
    state.counters["objects"] = frame->view()->Network().objectCount;
    SetReaderCounters(state, editorSeconds, readerSeconds);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.bytes.size()));
    frame.reset();
    QDir::setCurrent(saved);
}
BENCHMARK(BM_EditorLoadOfCapacityFile)->Name("Load/Editor")->UseManualTime()->Unit(benchmark::kMillisecond);

// The first Load of a window just opened: its object list empty and no
// progress dialog made yet, as at the start of a session.
void BM_FirstEditorLoadOfCapacityFile(benchmark::State& state) {
    bench::GuiApplication();
    CapacityGame files;
    const QString saved = QDir::currentPath();
    auto baseline = std::make_unique<PathNetwork>();
    double editorSeconds = 0;
    double readerSeconds = 0;
    for (auto _ : state) {
#if defined(__GLIBC__)
        // Freed memory back to the system, as in a process just started: the
        // first Load's undo step and check take pages the system must give.
        malloc_trim(0);
#endif
        auto frame = CreateMainWindow(files.program.path().toStdString() + "/", &CreateNodeEditor);
        frame->show();
        if (!WaitExposed(*frame)) {
            state.SkipWithError("the main window never showed");
            break;
        }
        QCoreApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        frame->fileCommands().OnLoad();
        const double editor = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(editor);
        editorSeconds += editor;

        readerSeconds += ReaderSeconds(files.bytes, *baseline);

        if (frame->view()->Network().objectCount != PathNetwork::kCapacity) {
            state.SkipWithError("the editor's Load did not read the whole file");
            break;
        }
        frame.reset();
        QCoreApplication::processEvents();
    }
    SetReaderCounters(state, editorSeconds, readerSeconds);
    QDir::setCurrent(saved);
}
BENCHMARK(BM_FirstEditorLoadOfCapacityFile)
    ->Name("Load/EditorFirst")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel
