// Scripts at capacity, each to be read as a ratio to Frame/Batched of the
// same run: a script that reads and writes one field of every node (60,000
// nodes, then handed to the document as one step), the same walk reading
// only, and the start of a script that does nothing (the sandbox, the
// binding and an empty commit; the aim is within a millisecond), and ten
// commands by name against a loop of about a million instructions, by which
// a command's charge to the instruction budget is weighed.
#include <benchmark/benchmark.h>

#include <memory>

#include "edit/path_document.h"
#include "script/script_run.h"
#include "tools/capacity/capacity_network.h"

namespace {

using namespace vantrel;

std::unique_ptr<PathDocument> CapacityDocument() {
    auto document = std::make_unique<PathDocument>();
    document->Rewrite([](PathNetwork& net, Selection&) { capacity::FillCapacityNetwork(net, 1); });
    return document;
}

void Run(benchmark::State& state, PathDocument& document, const script::ScriptSource& source) {
    const script::ScriptResult result = script::RunScript(document, source, {});
    if (result.status != script::ScriptStatus::Done) state.SkipWithError(result.message.c_str());
}

void ScriptEveryNodeField(benchmark::State& state) {
    auto document = CapacityDocument();
    // Every round moves each node on by a unit, so every round changes all.
    const script::ScriptSource source{"every_node.lua", R"(
        local objects = network.objects
        for g = 1, #objects do
          local nodes = objects[g].nodes
          for n = 0, #nodes - 1 do
            local node = nodes[n]
            node.x = node.x + 1
          end
        end
    )"};
    for (auto _ : state) Run(state, *document, source);
    int nodes = 0;
    for (int g = 1; g <= document->Network().objectCount; ++g) {
        for (const PathNode& node : document->Network().objects[g].nodes) nodes += node.kind != 0;
    }
    state.counters["nodes"] = nodes;
}

// The same walk reading only: the binding's share, without the step.
void ScriptEveryNodeRead(benchmark::State& state) {
    auto document = CapacityDocument();
    const script::ScriptSource source{"read_every_node.lua", R"(
        local sum = 0
        local objects = network.objects
        for g = 1, #objects do
          local nodes = objects[g].nodes
          for n = 0, #nodes - 1 do sum = sum + nodes[n].x end
        end
    )"};
    for (auto _ : state) Run(state, *document, source);
}

void ScriptStart(benchmark::State& state) {
    auto document = CapacityDocument();
    const script::ScriptSource source{"empty.lua", ""};
    for (auto _ : state) Run(state, *document, source);
}

// Ten Select None at capacity: each copies and compares the whole table.
void ScriptTenCommands(benchmark::State& state) {
    auto document = CapacityDocument();
    const script::ScriptSource source{"commands.lua", "for i = 1, 10 do command('select-none') end"};
    for (auto _ : state) Run(state, *document, source);
}

// About a million instructions: the loop's four per round.
void ScriptMillionInstructions(benchmark::State& state) {
    auto document = CapacityDocument();
    const script::ScriptSource source{"loop.lua", "local x = 0 for i = 1, 250000 do x = x + i * 2 end"};
    for (auto _ : state) Run(state, *document, source);
}

BENCHMARK(ScriptEveryNodeField)->Name("Script/EveryNodeField")->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptEveryNodeRead)->Name("Script/EveryNodeRead")->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptStart)->Name("Script/Start")->Unit(benchmark::kMicrosecond);
BENCHMARK(ScriptTenCommands)->Name("Script/TenCommands")->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptMillionInstructions)->Name("Script/MillionInstructions")->Unit(benchmark::kMillisecond);

}  // namespace
