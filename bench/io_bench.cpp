// Reading and writing the capacity-size file in memory, against a plain line
// scan (memchr) of the same bytes measured in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "tools/capacity/capacity_network.h"

namespace {

using vantrel::PathNetwork;

// Filled on the first call and shared from then on. The benchmarks reach it before their timed
// loops, so the filling is not measured.
const PathNetwork& CapacityNetwork() {
    static const std::unique_ptr<PathNetwork> net = [] {
        auto made = std::make_unique<PathNetwork>();
        vantrel::capacity::FillCapacityNetwork(*made, 1);
        return made;
    }();
    return *net;
}

// Written once, so the scan and both reads work through identical bytes.
const std::string& CapacityFile() {
    static const std::string file = vantrel::WritePathFile(CapacityNetwork(), nullptr);
    return file;
}

void ScanMemchr(benchmark::State& state) {
    const std::string& file = CapacityFile();
    for (auto _ : state) {
        std::size_t lines = 0;
        const char* p = file.data();
        const char* const end = p + file.size();
        // Each round resumes just past the line feed found. A tail without one is not counted:
        // "a\nb" gives 1. After a final line feed the length is 0, memchr returns null and the
        // loop ends.
        while (const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
            ++lines;
            p = static_cast<const char*>(lf) + 1;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

// The network is allocated once before the loop and reused, so each round loads over the result of
// the round before.
void ReadLoad(benchmark::State& state) {
    const std::string& file = CapacityFile();
    auto net = std::make_unique<PathNetwork>();
    for (auto _ : state) {
        vantrel::ReadPathSection(file, *net, vantrel::ReadRules::Load, nullptr);
        benchmark::DoNotOptimize(net->objectCount);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

// Clearing happens inside the timed loop, so the figure is clearing plus reading, unlike that of
// ReadLoad.
void ReadImport(benchmark::State& state) {
    const std::string& file = CapacityFile();
    auto net = std::make_unique<PathNetwork>();
    for (auto _ : state) {
        vantrel::ClearNetwork(*net);  // Import appends: start each round empty
        vantrel::ReadPathSection(file, *net, vantrel::ReadRules::Import, nullptr);
        benchmark::DoNotOptimize(net->objectCount);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

// Each round makes and frees a whole output string, so that cost is part of the figure. The size
// is kept outside the loop because the string is gone when the throughput is worked out.
void WriteExport(benchmark::State& state) {
    const PathNetwork& net = CapacityNetwork();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = vantrel::WritePathFile(net, nullptr);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

BENCHMARK(ScanMemchr)->Name("Scan/Memchr")->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadLoad)->Name("Read/Load")->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadImport)->Name("Read/Import")->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteExport)->Name("Write/Export")->Unit(benchmark::kMicrosecond);

}  // namespace
