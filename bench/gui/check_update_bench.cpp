// The check inside the editor at capacity, beside Frame/Batched of the same
// run: Check/EditorUpdate is the whole work after one edit until the
// Problems panel's findings are current again (the background check
// included); Check/EditorUpdateOnTheGuiThread is what the edit itself costs
// the thread that draws, which is what a drag feels.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <memory>

#include "app/problems_checker.h"
#include "bench/gui/gl_fixture.h"
#include "edit/path_document.h"
#include "tools/capacity/capacity_network.h"

namespace vantrel::bench {
namespace {

struct CheckedDocument {
    PathDocument document;
    std::unique_ptr<ProblemsChecker> checker;

    CheckedDocument() {
        GuiApplication();
        document.Rewrite([](PathNetwork& net, Selection&) { capacity::FillCapacityNetwork(net, 1); });
        checker = std::make_unique<ProblemsChecker>(document);
        checker->CheckNow();
    }
    // Waits, running events, until the findings belong to the network as it
    // is; false when they never do. One check at capacity takes milliseconds.
    bool WaitUntilCurrent() {
        const QDeadlineTimer deadline(30000);
        while (!checker->Current()) {
            if (deadline.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        return true;
    }
};

void BM_CheckEditorUpdate(benchmark::State& state) {
    CheckedDocument d;
    PathNode node = d.document.Network().objects[2500].nodes[0];
    for (auto _ : state) {
        node.x += 1.0f;
        d.document.SetNode(2500, 0, node);
        if (!d.WaitUntilCurrent()) {
            state.SkipWithError("the findings never came current after an edit");
            break;
        }
    }
    state.counters["findings"] = static_cast<double>(d.checker->Findings().size());
}

void BM_CheckEditorUpdateOnTheGuiThread(benchmark::State& state) {
    CheckedDocument d;
    PathNode node = d.document.Network().objects[2500].nodes[0];
    for (auto _ : state) {
        node.x += 1.0f;
        d.document.SetNode(2500, 0, node);  // a drag step: the check goes on elsewhere
    }
    // After the timed loop: the thread's own share only.
    if (!d.WaitUntilCurrent()) state.SkipWithError("the findings never came current after the edits");
}

BENCHMARK(BM_CheckEditorUpdate)->Name("Check/EditorUpdate")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckEditorUpdateOnTheGuiThread)
    ->Name("Check/EditorUpdateOnTheGuiThread")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
}  // namespace vantrel::bench
