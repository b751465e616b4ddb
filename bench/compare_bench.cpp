// vantrel-ipl diff and merge at capacity, from the files' bytes to the
// result (the files read at once, as the tool reads them), each with the
// ratio against Read/Load of one of the same files, timed in the same
// iterations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "model/compare/network_diff.h"
#include "model/compare/merge_writer.h"
#include "model/compare/network_merge.h"
#include "model/compare/section_reads.h"
#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "tools/capacity/capacity_network.h"

namespace {

using vantrel::PathNetwork;
using Clock = std::chrono::steady_clock;

// One object in twenty changed, starting at `first`: in turn a field, a
// node moved, the object removed and another put in its place.
void ChangeEveryTwentieth(PathNetwork& net, int first, const PathNetwork& donor) {
    int turn = 0;
    // The turn counts changed objects, not table slots: from 1, object 1 gets a new flag3, 21 a
    // moved node, 41 the donor's object, and 61 a new flag3 again. Starts of 1 and 11 never meet
    // in steps of 20, so the two sides change different objects.
    for (int g = first; g <= net.objectCount; g += 20, ++turn) {
        vantrel::PathObject& object = net.objects[g];
        switch (turn % 3) {
            case 0: object.nodes[3].flag3 += 1; break;
            case 1: object.nodes[5].y += 6; break;
            default: object = donor.objects[g]; break;
        }
    }
}

// The bytes of a base file and of two files changed from it, all written from one network that is
// refilled in between.
struct CapacityFiles {
    std::string base, ours, theirs;
    CapacityFiles() {
        auto net = std::make_unique<PathNetwork>();
        auto donor = std::make_unique<PathNetwork>();
        vantrel::capacity::FillCapacityNetwork(*donor, 99);
        vantrel::capacity::FillCapacityNetwork(*net, 1);
        base = vantrel::WritePathFile(*net, nullptr);
        ChangeEveryTwentieth(*net, 1, *donor);
        ours = vantrel::WritePathFile(*net, nullptr);
        // Filled again as for the base, so that theirs does not carry the changes just made for
        // ours.
        vantrel::capacity::FillCapacityNetwork(*net, 1);
        ChangeEveryTwentieth(*net, 11, *donor);
        // Slot 0 stays out, as objects count from 1. Object g moves to objectCount + 1 - g, so
        // with three objects 1, 2, 3 become 3, 2, 1, and the same object stands at different
        // places in base and theirs.
        std::reverse(net->objects.begin() + 1, net->objects.begin() + 1 + net->objectCount);
        theirs = vantrel::WritePathFile(*net, nullptr);
    }
};

const CapacityFiles& Files() {
    static const CapacityFiles files;
    return files;
}

// Runs `work` and one Read/Load of `baselineBytes` each iteration; the
// benchmark's time is the work's, the ratio against the read's.
template <class Work>
void AgainstRead(benchmark::State& state, const std::string& baselineBytes, Work work) {
    auto baseline = std::make_unique<PathNetwork>();
    double workSeconds = 0;
    double readSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        work();
        const auto done = Clock::now();
        vantrel::ReadPathSection(baselineBytes, *baseline, vantrel::ReadRules::Load, nullptr);
        benchmark::DoNotOptimize(baseline->objectCount);
        const double seconds = std::chrono::duration<double>(done - start).count();
        state.SetIterationTime(seconds);
        workSeconds += seconds;
        readSeconds += std::chrono::duration<double>(Clock::now() - done).count();
    }
    state.counters["read_ms"] = 1000 * readSeconds / std::max<double>(1, state.iterations());
    state.counters["ratio_vs_read"] = readSeconds > 0 ? workSeconds / readSeconds : 0;
}

template <class Work>
void AgainstRead(benchmark::State& state, Work work) {
    const CapacityFiles& files = Files();
    AgainstRead(state, files.base, [&] { work(files); });
}

// The files read as vantrel-ipl reads them: all at once.
std::vector<vantrel::compare::SectionRead> ReadAll(const std::vector<std::string_view>& texts) {
    return vantrel::compare::ReadPathSections(texts, vantrel::ReadRules::Load);
}

void DiffCapacity(benchmark::State& state) {
    std::size_t differences = 0;
    AgainstRead(state, [&](const CapacityFiles& files) {
        const auto read = ReadAll({files.base, files.ours});
        const vantrel::compare::NetworkDiff diff = vantrel::compare::DiffNetworks(*read[0].network, *read[1].network);
        differences = diff.removed.size() + diff.added.size() + diff.changed.size();
        benchmark::DoNotOptimize(differences);
    });
    state.counters["objects_differing"] = static_cast<double>(differences);
}

void MergeCapacity(benchmark::State& state) {
    std::size_t conflicts = 0;
    AgainstRead(state, [&](const CapacityFiles& files) {
        const auto read = ReadAll({files.base, files.ours, files.theirs});
        const vantrel::compare::MergeResult merged = vantrel::compare::MergeNetworks(
            *read[0].network, *read[1].network, *read[2].network, vantrel::compare::MergeSide::Ours);
        // The limits looked up beside the writing, as the tool does.
        vantrel::check::Findings limits;
        std::thread limitsCheck([&] { limits = vantrel::compare::LimitFindings(*merged.network); });
        const std::string out = vantrel::compare::MergedFileText(files.ours, *read[1].network, merged);
        limitsCheck.join();
        conflicts = merged.conflicts.size();
        benchmark::DoNotOptimize(limits.data());
        benchmark::DoNotOptimize(out.data());
    });
    state.counters["conflicts"] = static_cast<double>(conflicts);
}

// Objects piled on one place, the case that made the matching cubic: each
// of `count` objects has eleven nodes at (0, 0) and one of its own; the
// other file has every own node moved, so that no object keeps all its
// places and every one is matched by the nodes it shares.
struct CoLocatedFiles {
    std::string a, b;
    explicit CoLocatedFiles(int count) {
        auto net = std::make_unique<PathNetwork>();
        for (int g = 1; g <= count; ++g) {
            vantrel::PathObject& object = net->objects[g];
            object.type = vantrel::ObjectType::Car;
            for (int n = 0; n < 12; ++n) {
                vantrel::PathNode& node = object.nodes[n];
                node.kind = n == 0 || n == 11 ? 1 : 2;
                node.nextNode = static_cast<float>(n - 1);
                node.flag1 = node.flag2 = 1;
            }
            object.nodes[11].x = static_cast<float>(8 + 4 * (g % 400));
            object.nodes[11].y = static_cast<float>(8 + 4 * (g / 400));
        }
        net->objectCount = count;
        a = vantrel::WritePathFile(*net, nullptr);
        for (int g = 1; g <= count; ++g) net->objects[g].nodes[11].x += 2;
        b = vantrel::WritePathFile(*net, nullptr);
    }
};

void DiffCoLocated(benchmark::State& state) {
    const CoLocatedFiles files(static_cast<int>(state.range(0)));
    std::size_t differences = 0;
    AgainstRead(state, files.a, [&] {
        const auto read = ReadAll({files.a, files.b});
        const vantrel::compare::NetworkDiff diff = vantrel::compare::DiffNetworks(*read[0].network, *read[1].network);
        differences = diff.removed.size() + diff.added.size() + diff.changed.size();
        benchmark::DoNotOptimize(differences);
    });
    state.counters["objects_differing"] = static_cast<double>(differences);
}

BENCHMARK(DiffCapacity)->Name("Diff/Capacity")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MergeCapacity)->Name("Merge/Capacity")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DiffCoLocated)->Name("Diff/CoLocated")->Arg(800)->Arg(4999)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
