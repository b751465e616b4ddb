// The comparison inside the editor at capacity with every object differing,
// as File > Compare With File... runs it: after one edit, what the GUI
// thread itself spends until the Differences dock shows the comparison of
// the network as it is now (the notice, the copy for the background
// comparison, taking its result and the dock's rows and title, the dock's
// repaint when it is shown, painted:1), measured as that thread's CPU
// time, so that the comparison running beside it is not counted.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <time.h>

#include <memory>

#include "app/diff_comparer.h"
#include "app/differences_panel.h"
#include "bench/gui/gl_fixture.h"
#include "edit/path_document.h"
#include "tools/capacity/capacity_network.h"

namespace vantrel::bench {
namespace {

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

struct ComparedDocument {
    PathDocument document;
    std::unique_ptr<DiffComparer> comparer;
    DifferencesPanel panel;

    // `painted`: the dock on the screen, its repaints counted.
    explicit ComparedDocument(bool painted) {
        document.Rewrite([](PathNetwork& net, Selection&) { capacity::FillCapacityNetwork(net, 1); });
        // The file: each object's first node a little elsewhere.
        auto file = std::make_shared<PathNetwork>(document.Network());
        for (int g = 1; g <= file->objectCount; ++g) file->objects[g].nodes[0].x += 2.0f;
        comparer = std::make_unique<DiffComparer>(document);
        // As the editor's session wires them.
        QObject::connect(comparer.get(), &DiffComparer::compared, &panel,
                         [this](const SharedComparison& c) { panel.ShowComparison(c, QStringLiteral("paths.ipl")); });
        QObject::connect(comparer.get(), &DiffComparer::outdated, &panel, &DifferencesPanel::MarkOutdated);
        panel.resize(900, 300);
        if (painted) panel.show();
        comparer->CompareWith(std::move(file));
    }
    // Waits in an event loop, which sleeps while nothing comes, until the
    // comparison belongs to the network as it is; false when it never does.
    // One comparison at capacity takes some 25 ms.
    bool WaitUntilCurrent() {
        if (!comparer->Current()) {
            QEventLoop loop;
            QObject::connect(comparer.get(), &DiffComparer::compared, &loop, [&] {
                if (comparer->Current()) loop.quit();
            });
            QTimer::singleShot(30000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        QCoreApplication::processEvents();  // the dock's repaint
        return comparer->Current();
    }
};

void BM_CompareEditorUpdateOnTheGuiThread(benchmark::State& state) {
    GuiApplication();
    ComparedDocument d(state.range(0) != 0);
    if (!d.WaitUntilCurrent()) {
        state.SkipWithError("the first comparison never came");
        return;
    }
    PathNode node = d.document.Network().objects[2500].nodes[1];
    for (auto _ : state) {
        const double start = ThreadSeconds();
        node.x += 1.0f;
        d.document.SetNode(2500, 1, node);
        if (!d.WaitUntilCurrent()) {
            state.SkipWithError("the comparison never came current after an edit");
            break;
        }
        state.SetIterationTime(ThreadSeconds() - start);
    }
    if (!d.comparer->Last()) return;
    state.counters["rows"] = static_cast<double>(d.comparer->Last()->rows.size());
}

BENCHMARK(BM_CompareEditorUpdateOnTheGuiThread)
    ->Name("Compare/EditorUpdateOnTheGuiThread")
    ->ArgName("painted")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

}  // namespace
}  // namespace vantrel::bench
