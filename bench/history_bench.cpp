// Recording and applying undo steps on the capacity-size network: one
// change of one object, as a node editor's Modify makes it. Compared with
// Scan/Memchr in the same run (io_bench.cpp), a step must cost far less than
// reading the file.
#include <benchmark/benchmark.h>

#include <memory>

#include "edit/path_document.h"
#include "tools/capacity/capacity_network.h"

namespace {

using namespace vantrel;

std::unique_ptr<PathDocument> CapacityDocument() {
    auto document = std::make_unique<PathDocument>();
    document->Rewrite([](PathNetwork& net, Selection&) { capacity::FillCapacityNetwork(net, 1); });
    return document;
}

void HistoryRecord(benchmark::State& state) {
    auto document = CapacityDocument();
    PathNode node = document->Network().objects[2500].nodes[0];
    for (auto _ : state) {
        node.x += 1.0f;
        document->SetNode(2500, 0, node);
    }
    state.counters["steps_kept"] = static_cast<double>(document->UndoHistory().Size());
}

void HistoryUndoRedo(benchmark::State& state) {
    auto document = CapacityDocument();
    PathNode node = document->Network().objects[2500].nodes[0];
    node.x += 1.0f;
    document->SetNode(2500, 0, node);
    for (auto _ : state) {
        document->Undo();
        document->Redo();
    }
}

BENCHMARK(HistoryRecord)->Name("History/Record")->Unit(benchmark::kMicrosecond);
BENCHMARK(HistoryUndoRedo)->Name("History/UndoRedo")->Unit(benchmark::kMicrosecond);

}  // namespace
