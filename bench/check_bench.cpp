// The file check on the capacity-size network, against a plain pass over
// every live node of the same network measured in the same run.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/check/check_context.h"
#include "model/check/network_check.h"
#include "model/check/rules.h"
#include "tools/capacity/capacity_network.h"

namespace {

using vantrel::PathNetwork;

const PathNetwork& CheckedNetwork() {
    static const std::unique_ptr<PathNetwork> net = [] {
        auto made = std::make_unique<PathNetwork>();
        vantrel::capacity::FillCapacityNetwork(*made, 1);
        return made;
    }();
    return *net;
}

void ScanNodes(benchmark::State& state) {
    const PathNetwork& net = CheckedNetwork();
    for (auto _ : state) {
        float sum = 0;
        for (int g = 1; g <= net.objectCount; ++g) {
            for (const vantrel::PathNode& node : net.objects[g].nodes) {
                if (node.kind == 0.0f) break;
                for (int f = 0; f < vantrel::PathNode::kFieldCount; ++f) sum += node.field(f);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

void CheckAll(benchmark::State& state) {
    const PathNetwork& net = CheckedNetwork();
    for (auto _ : state) {
        const vantrel::check::Findings findings = vantrel::check::CheckNetwork(net);
        benchmark::DoNotOptimize(findings.data());
    }
}

// The three joint rules and the position index they share, built anew each round.
void CheckJoints(benchmark::State& state) {
    const PathNetwork& net = CheckedNetwork();
    for (auto _ : state) {
        const vantrel::check::CheckContext context(net);
        vantrel::check::Findings findings;
        vantrel::check::CheckOpenJoints(context, findings);
        vantrel::check::CheckCrowdedJoints(context, findings);
        vantrel::check::CheckNearJoints(context, findings);
        benchmark::DoNotOptimize(findings.data());
    }
}

// What the island rule adds to the check: the graph and the islands, over
// joints the other joint rules have already found.
void CheckIslands(benchmark::State& state) {
    const PathNetwork& net = CheckedNetwork();
    std::size_t islands = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto context = std::make_unique<vantrel::check::CheckContext>(net);
        context->GameJoints();
        state.ResumeTiming();
        vantrel::check::Findings findings;
        vantrel::check::CheckIslands(*context, findings);
        islands = findings.size();
        benchmark::DoNotOptimize(findings.data());
    }
    state.counters["islands"] = static_cast<double>(islands);
}

BENCHMARK(ScanNodes)->Name("Check/ScanNodesBaseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(CheckAll)->Name("Check/Network")->Unit(benchmark::kMicrosecond);
BENCHMARK(CheckJoints)->Name("Check/Joints")->Unit(benchmark::kMicrosecond);
BENCHMARK(CheckIslands)->Name("Check/Islands")->Unit(benchmark::kMicrosecond);

}  // namespace
