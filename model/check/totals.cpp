// The game's fixed tables: a file that needs more rows than they hold is
// refused or cut off in the game.
#include <algorithm>

#include "model/check/rules.h"
#include "model/check/table_totals.h"

namespace vantrel::check {

namespace {

// The limit itself still fits: 1024 against 1024 passes, 1025 is reported. The finding carries no
// object or node because the total belongs to the whole network.
void CheckTotal(long long count, long long limit, const char* code, const std::string& what,
                Findings& out) {
    if (count <= limit) return;
    out.push_back(MakeFinding(Severity::Error, kNoObject, kNoNode, code,
                              IntText(count) + " " + what + "; the game holds at most " +
                                  IntText(limit)));
}

// One written object's part of the totals, from its live nodes.
void CountObject(TableTotals& totals, const PathObject& object, int live) {
    const bool vehicle = GraphOf(object.type) == Graph::Vehicle;
    ++(vehicle ? totals.vehicleObjects : totals.pedObjects);
    ++totals.objects;
    for (int n = 0; n < live; ++n) {
        const float kind = object.nodes[n].kind;
        if (IsInnerKind(kind)) ++totals.innerNodes;
        if (IsEndKind(kind)) ++(vehicle ? totals.vehicleEnds : totals.pedEnds);
    }
}

}  // namespace

// Adds field by field, so a field added to TableTotals must be added here too or sums will lose
// it.
TableTotals& TableTotals::operator+=(const TableTotals& other) {
    vehicleObjects += other.vehicleObjects;
    pedObjects += other.pedObjects;
    innerNodes += other.innerNodes;
    vehicleEnds += other.vehicleEnds;
    pedEnds += other.pedEnds;
    objects += other.objects;
    return *this;
}

TableTotals CountTotals(const CheckContext& context) {
    TableTotals totals;
    for (int g : context.objects()) CountObject(totals, context.net().objects[g], context.LiveCount(g));
    return totals;
}

// Counted without a check's context: the budget pane counts after every
// change, and the context's lists would be made for nothing else.
TableTotals CountTotals(const PathNetwork& net) {
    TableTotals totals;
    const int last = std::clamp(net.objectCount, 0, PathNetwork::kCapacity);
    for (int g = 1; g <= last; ++g) {
        const PathObject& object = net.objects[g];
        if (object.type != ObjectType::None) CountObject(totals, object, LiveNodes(object));
    }
    return totals;
}

void CheckVehicleObjectTotal(const CheckContext& context, Findings& out) {
    CheckTotal(CountTotals(context).vehicleObjects, kMaxVehicleObjects, "total-vehicle-objects",
               "car and boat objects", out);
}

void CheckPedObjectTotal(const CheckContext& context, Findings& out) {
    CheckTotal(CountTotals(context).pedObjects, kMaxPedObjects, "total-ped-objects", "ped objects", out);
}

void CheckInnerNodeTotal(const CheckContext& context, Findings& out) {
    CheckTotal(CountTotals(context).innerNodes, kMaxInnerNodes, "total-inner-nodes", "inner nodes", out);
}

// The limit applies to each graph separately, so 4600 vehicle ends and 4600 ped ends both fit, and
// a network that passes both limits gets two findings under the one code.
void CheckEndNodeTotal(const CheckContext& context, Findings& out) {
    const TableTotals totals = CountTotals(context);
    CheckTotal(totals.vehicleEnds, kMaxEndNodesPerGraph, "total-end-nodes", "end nodes of car and boat objects",
               out);
    CheckTotal(totals.pedEnds, kMaxEndNodesPerGraph, "total-end-nodes", "end nodes of ped objects", out);
}

}  // namespace vantrel::check
