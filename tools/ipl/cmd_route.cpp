// vantrel-ipl route [--json] FILE G:N G:N: the shortest way traffic can take
// from one node to another in the network FILE reads into, as Load reads it;
// or, where the game joins nothing that leads there, how near it comes.
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>

#include "commands.h"
#include "edit/editor_commands.h"
#include "model/check/check_context.h"
#include "model/check/finding_format.h"
#include "model/check/route.h"
#include "model/ipl_reader.h"
#include "tool_input.h"
#include "tool_output.h"

namespace vantrel::tool {

namespace {

constexpr char kRouteUsage[] = "usage: vantrel-ipl route [--json] FILE OBJECT:NODE OBJECT:NODE\n";

// "12:3" as object 12 node 3; false unless the whole text is that.
bool ParseNodeName(const std::string& text, int& object, int& node) {
    // Parsing "12:3" stops first at the colon with object 12, then starts again one character
    // later and must stop exactly at the end with node 3.
    const char* end = text.data() + text.size();
    const auto first = std::from_chars(text.data(), end, object);
    // The end is tested before the character is looked at, so "12" alone is refused here.
    if (first.ec != std::errc{} || first.ptr == end || *first.ptr != ':') return false;
    const auto second = std::from_chars(first.ptr + 1, end, node);
    // A number too large for an int sets the error code, and "12:3x" stops short of the end; both
    // fail. Only the form is checked: "12:-3" parses, as node -3.
    return second.ec == std::errc{} && second.ptr == end;
}

// Gives back the form ParseNodeName takes, so a node printed in a route can be pasted in as an
// argument.
std::string NameText(NodeRef ref) {
    return check::IntText(NodeRefObject(ref)) + ":" + check::IntText(NodeRefNode(ref));
}

std::string NodeJson(NodeRef ref) {
    return "{\"object\": " + check::IntText(NodeRefObject(ref)) +
           ", \"node\": " + check::IntText(NodeRefNode(ref)) + "}";
}

std::string RouteText(const check::Route& route, NodeRef from, NodeRef to) {
    if (!route.found()) {
        return "no route from " + NameText(from) + " to " + NameText(to) + ": the nearest they come is " +
               NameText(route.nearest) + ", " + check::DistanceText(route.gap) + " units from " +
               NameText(route.across) + "\n";
    }
    std::string text;
    // The separator goes before each name but the first, so the line has no trailing space: two
    // nodes print as "12:3 12:4".
    for (std::size_t i = 0; i < route.nodes.size(); ++i) text += (i ? " " : "") + NameText(route.nodes[i]);
    return text + "\nlength " + check::DistanceText(route.length) + " over " +
           check::IntText(static_cast<long long>(route.nodes.size())) +
           (route.nodes.size() == 1 ? " node\n" : " nodes\n");
}

// With no route the "route" key is still there, as null, so a reader can tell the two shapes apart
// by that key alone.
std::string RouteJson(const check::Route& route) {
    if (!route.found()) {
        return "{\"route\": null, \"nearest\": " + NodeJson(route.nearest) + ", \"across\": " +
               NodeJson(route.across) + ", \"gap\": " + check::NumberText(route.gap) + "}\n";
    }
    std::string text = "{\"route\": [";
    for (std::size_t i = 0; i < route.nodes.size(); ++i) text += (i ? ", " : "") + NodeJson(route.nodes[i]);
    return text + "], \"length\": " + check::NumberText(route.length) + "}\n";
}

}  // namespace

int RunRoute(const Args& args, const Options& options) {
    bool json = false;
    std::vector<std::string> operands;
    for (const std::string& arg : args) {
        if (arg == "--json" && !json) {
            json = true;
        } else if (operands.size() < 3 && IsFileOperand(arg)) {
            operands.push_back(arg);
        } else {
            std::fputs(kRouteUsage, stderr);
            return 2;
        }
    }
    int object[2] = {0, 0};
    int node[2] = {0, 0};
    // The count is tested first, since the parses after it index operands 1 and 2. Index 0 of both
    // arrays is the start of the route, index 1 its end.
    if (operands.size() != 3 || !ParseNodeName(operands[1], object[0], node[0]) ||
        !ParseNodeName(operands[2], object[1], node[1])) {
        std::fputs(kRouteUsage, stderr);
        return 2;
    }

    std::string bytes;
    if (!ReadInput(operands[0], options, bytes)) return 2;
    auto net = std::make_unique<PathNetwork>();
    ClearNetwork(*net);
    ReadPathSection(bytes, *net, ReadRules::Load, nullptr);
    const commands::RouteEnd first{object[0], node[0]};
    const commands::RouteEnd second{object[1], node[1]};
    const CommandResult answer = commands::FindRoute(*net, first, second);
    // Zero means both ends can be used. Otherwise the number is also the index of the refused end
    // in operands, because FILE sits at 0: a 2 names the second OBJECT:NODE as it was typed.
    if (answer.endWithoutTraffic != 0) {
        Print(stderr, "vantrel-ipl: " + operands[answer.endWithoutTraffic] + " carries no traffic: " +
                          answer.whyNoTraffic + "\n");
        return 2;
    }
    // Dereferenced only after the refusal above has returned. It refers into answer, which must
    // outlive it.
    const check::Route& route = *answer.route;
    const NodeRef from = MakeNodeRef(first.object, first.node);
    const NodeRef to = MakeNodeRef(second.object, second.node);
    if (!PrintResult(json ? RouteJson(route) : RouteText(route, from, to))) return 2;
    // Finding no route is an answer, already printed by now, so it exits 1 and leaves 2 to
    // failures.
    return route.found() ? 0 : 1;
}

}  // namespace vantrel::tool
