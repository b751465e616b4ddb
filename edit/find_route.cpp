// Find Route as a command: the view's route tool, vantrel-ipl route and
// scripts ask the same question and read the same answer.
#include "edit/editor_commands.h"

#include "model/check/check_context.h"

namespace vantrel::commands {

namespace {

// The one wording for a node in all of Find Route's notes; the overload for a NodeRef unpacks it
// and comes here.
std::string EndText(RouteEnd end) {
    return "object " + check::IntText(end.object) + " node " + check::IntText(end.node);
}

std::string EndText(NodeRef ref) { return EndText(RouteEnd{NodeRefObject(ref), NodeRefNode(ref)}); }

}  // namespace

CommandResult FindRoute(const PathNetwork& net, RouteEnd from, std::optional<RouteEnd> to) {
    CommandResult result;
    const std::optional<RouteEnd> ends[] = {from, to};
    for (int i = 0; i < 2; ++i) {
        // Only `to` can be absent, so this is reached after `from` has passed its test: the result
        // goes back with no note, which keeps the refusal silent.
        if (!ends[i]) return result;
        std::string problem = check::RouteEndProblem(net, ends[i]->object, ends[i]->node);
        if (problem.empty()) continue;
        result.note = EndText(*ends[i]) + " carries no traffic: " + problem + ".";
        // Counted from 1: `from` is 1 and `to` is 2. The first bad end returns at once, so when
        // both are bad only `from` is reported.
        result.endWithoutTraffic = i + 1;
        result.whyNoTraffic = std::move(problem);
        return result;
    }
    // Both ends are live nodes now, so their refs name them.
    const NodeRef first = MakeNodeRef(from.object, from.node);
    const NodeRef second = MakeNodeRef(to->object, to->node);
    const check::CheckContext context(net);
    // Stored in the result before it is known whether a way was found, so a refusal carries the
    // nearest nodes and the gap as well.
    const check::Route& route = result.route.emplace(check::FindRoute(context.Traffic(), first, second));
    const std::string between = EndText(first) + " to " + EndText(second);
    if (!route.found()) {
        result.note = "No route from " + between + ": the nearest they come is " + EndText(route.nearest) + ", " +
                      check::DistanceText(route.gap) + " units from " + EndText(route.across) + ".";
        return result;
    }
    const auto count = static_cast<long long>(route.nodes.size());
    result.done = true;
    result.count = static_cast<int>(count);
    result.note = "Route from " + between + ": " + check::DistanceText(route.length) + " units over " +
                  check::IntText(count) + (count == 1 ? " node." : " nodes.");
    return result;
}

}  // namespace vantrel::commands
