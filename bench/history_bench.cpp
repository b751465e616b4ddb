// Recording and applying undo steps on the capacity-size network: one
// change of one object, as a node editor's Modify makes it. Compared with
// Scan/Memchr in the same run (io_bench.cpp), a step must cost far less than
// reading the file. History/Journal is the same step with the recovery
// journal listening: what the editing thread pays for the journal, beside
// Frame/Batched of the same run (well under a twentieth of a frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "edit/journal.h"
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

void HistoryJournal(benchmark::State& state) {
    auto document = CapacityDocument();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vantrel-bench-" + std::to_string(std::random_device{}()) + ".vtj");
    std::size_t written = 0;
    {
        JournalWriter writer(path);
        vantrel::HistoryJournal journal(writer, *document);
        journal.StartAfresh();
        document->SetHistoryListener(&journal);
        PathNode node = document->Network().objects[2500].nodes[0];
        for (auto _ : state) {
            node.x += 1.0f;
            document->SetNode(2500, 0, node);
        }
        document->SetHistoryListener(nullptr);
        writer.Flush();
        if (!writer.Error().empty()) state.SkipWithError(writer.Error().c_str());
        std::error_code error;
        written = static_cast<std::size_t>(std::filesystem::file_size(path, error));
    }
    std::filesystem::remove(path);
    state.counters["journal_bytes_per_step"] = static_cast<double>(written) / static_cast<double>(state.iterations());
}

BENCHMARK(HistoryRecord)->Name("History/Record")->Unit(benchmark::kMicrosecond);
BENCHMARK(HistoryUndoRedo)->Name("History/UndoRedo")->Unit(benchmark::kMicrosecond);
BENCHMARK(HistoryJournal)->Name("History/Journal")->Unit(benchmark::kMicrosecond);

}  // namespace
