// The game's fixed tables: a file that needs more rows than they hold is
// refused or cut off in the game.
#include "model/check/rules.h"

namespace vantrel::check {

namespace {

constexpr long long kMaxVehicleObjects = 1024;
constexpr long long kMaxPedObjects = 1214;
constexpr long long kMaxInnerNodes = 9650;
constexpr long long kMaxEndNodesPerGraph = 4600;

void CheckTotal(long long count, long long limit, const char* code, const std::string& what,
                Findings& out) {
    if (count <= limit) return;
    out.push_back(MakeFinding(Severity::Error, kNoObject, kNoNode, code,
                              IntText(count) + " " + what + "; the game holds at most " +
                                  IntText(limit)));
}

template <class Count>
long long CountLiveNodes(const CheckContext& context, Count count) {
    long long total = 0;
    for (int g : context.objects()) {
        for (int n = 0; n < context.LiveCount(g); ++n) {
            if (count(g, context.Node(g, n))) ++total;
        }
    }
    return total;
}

}  // namespace

void CheckVehicleObjectTotal(const CheckContext& context, Findings& out) {
    long long vehicles = 0;
    for (int g : context.objects()) vehicles += GraphOf(context.Type(g)) == Graph::Vehicle;
    CheckTotal(vehicles, kMaxVehicleObjects, "total-vehicle-objects", "car and boat objects", out);
}

void CheckPedObjectTotal(const CheckContext& context, Findings& out) {
    long long peds = 0;
    for (int g : context.objects()) peds += GraphOf(context.Type(g)) == Graph::Ped;
    CheckTotal(peds, kMaxPedObjects, "total-ped-objects", "ped objects", out);
}

void CheckInnerNodeTotal(const CheckContext& context, Findings& out) {
    const long long inner =
        CountLiveNodes(context, [](int, const PathNode& node) { return IsInnerKind(node.kind); });
    CheckTotal(inner, kMaxInnerNodes, "total-inner-nodes", "inner nodes", out);
}

void CheckEndNodeTotal(const CheckContext& context, Findings& out) {
    for (Graph graph : {Graph::Vehicle, Graph::Ped}) {
        const long long ends = CountLiveNodes(context, [&](int g, const PathNode& node) {
            return GraphOf(context.Type(g)) == graph && IsEndKind(node.kind);
        });
        CheckTotal(ends, kMaxEndNodesPerGraph, "total-end-nodes",
                   graph == Graph::Vehicle ? "end nodes of car and boat objects"
                                           : "end nodes of ped objects",
                   out);
    }
}

}  // namespace vantrel::check
