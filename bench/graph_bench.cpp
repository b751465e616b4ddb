// The graph of where traffic can go, at capacity, for ratios against
// Frame/Batched of the same run. Graph/Components builds the whole graph of
// the capacity network (its joints, links and pieces) from the network, as
// the check does after every edit. Graph/Route asks one route between far
// nodes of a graph already built: on the capacity network, whose random
// objects hardly ever meet, the answer is the nearest gap; on a street grid
// of the same size joined end to end it is a walk across the whole grid.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/check/check_context.h"
#include "model/check/route.h"
#include "model/check/traffic_graph.h"
#include "tools/capacity/capacity_network.h"

namespace {

using namespace vantrel;

const PathNetwork& CapacityNetwork() {
    static const std::unique_ptr<PathNetwork> net = [] {
        auto made = std::make_unique<PathNetwork>();
        capacity::FillCapacityNetwork(*made, 1);
        return made;
    }();
    return *net;
}

constexpr int kGrid = 40;           // junctions each way: 1,600 junctions and 3,120 streets
constexpr float kSpacing = 100;
constexpr float kArm = 10;          // a junction's arms end this far from its centre
constexpr float kFirst = -1950;

PathNode RoadNode(float kind, float next, float x, float y) {
    PathNode node;
    node.kind = kind;
    node.nextNode = next;
    node.x = x;
    node.y = y;
    node.flag1 = node.flag2 = node.flag5 = 1;
    return node;
}

// A car grid that fills the table: every junction a star like a connection
// object, every street a chain of twelve nodes whose ends lie on the arms.
const PathNetwork& JoinedGrid() {
    static const std::unique_ptr<PathNetwork> net = [] {
        auto made = std::make_unique<PathNetwork>();
        PathNetwork& n = *made;
        const auto add = [&n]() -> PathObject& {
            PathObject& object = n.objects[++n.objectCount];
            object.type = ObjectType::Car;
            return object;
        };
        for (int i = 0; i < kGrid; ++i) {
            for (int j = 0; j < kGrid; ++j) {
                const float x = kFirst + kSpacing * i;
                const float y = kFirst + kSpacing * j;
                PathObject& junction = add();
                junction.nodes[0] = RoadNode(2, 1, x, y);
                int slot = 1;
                const float arms[4][2] = {{kArm, 0}, {0, kArm}, {-kArm, 0}, {0, -kArm}};
                const bool has[4] = {i + 1 < kGrid, j + 1 < kGrid, i > 0, j > 0};
                for (int a = 0; a < 4; ++a) {
                    if (!has[a]) continue;
                    junction.nodes[slot] = RoadNode(1, slot == 1 ? -1.0f : 0.0f, x + arms[a][0], y + arms[a][1]);
                    ++slot;
                }
                // Streets east and north: inner nodes in slots 0-9, the root end in 10, the far end in 11.
                for (int d = 0; d < 2; ++d) {
                    if (!has[d]) continue;
                    PathObject& street = add();
                    const float dx = d == 0 ? 1.0f : 0.0f;
                    const float dy = 1.0f - dx;
                    for (int k = 0; k < 12; ++k) {
                        const float along = kArm + (kSpacing - 2 * kArm) * static_cast<float>(k) / 11.0f;
                        const int s = k == 0 ? 10 : k == 11 ? 11 : k - 1;
                        const float next = k == 0 ? -1.0f : static_cast<float>(k == 1 ? 10 : k - 2);
                        street.nodes[s] = RoadNode(k == 0 || k == 11 ? 1.0f : 2.0f, next, x + dx * along,
                                                   y + dy * along);
                    }
                    street.nodes[11].x = x + dx * (kSpacing - kArm);
                    street.nodes[11].y = y + dy * (kSpacing - kArm);
                }
            }
        }
        return made;
    }();
    return *net;
}

void BM_GraphComponents(benchmark::State& state) {
    const PathNetwork& net = CapacityNetwork();
    std::size_t pieces = 0;
    for (auto _ : state) {
        const check::CheckContext context(net);
        pieces = context.Traffic().components().size();
        benchmark::DoNotOptimize(pieces);
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}

void BM_GraphRoute(benchmark::State& state) {
    const bool grid = state.range(0) != 0;
    const PathNetwork& net = grid ? JoinedGrid() : CapacityNetwork();
    const check::CheckContext context(net);
    const check::TrafficGraph& graph = context.Traffic();
    // The first and the last node of the table: opposite corners of the grid.
    NodeRef from = MakeNodeRef(1, 0);
    NodeRef to = MakeNodeRef(net.objectCount, 0);
    if (!grid) to = MakeNodeRef(net.objectCount / 2, 0);  // a far object of the random network
    check::Route route;
    for (auto _ : state) {
        route = check::FindRoute(graph, from, to);
        benchmark::DoNotOptimize(route.nodes.data());
    }
    state.counters["nodes"] = static_cast<double>(route.nodes.size());
    state.counters["gap"] = route.gap;
    state.SetLabel(route.found() ? "route" : "no route");
}

BENCHMARK(BM_GraphComponents)->Name("Graph/Components")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphRoute)->Name("Graph/Route")->ArgName("joinedGrid")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
