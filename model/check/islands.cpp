// Islands: pieces of a type's network that traffic cannot leave, because
// nothing the game joins leads from them to the rest. Each type's largest
// piece is the rest; every smaller one is an island.
#include <array>
#include <memory>

#include "model/check/rules.h"
#include "model/check/traffic_graph.h"

namespace vantrel::check {

namespace {

constexpr std::size_t kNamedObjects = 6;  // an island lists this many

const char* TypeWord(ObjectType type) {
    switch (type) {
        case ObjectType::Car: return "car";
        case ObjectType::Boat: return "boat";
        case ObjectType::Ped: return "ped";
        case ObjectType::None: break;
    }
    return "path";
}

// "object 12", "objects 12 and 13", "objects 12, 13 and 40", "objects 1, ..., 6 and 9 more".
void AppendObjects(std::string& text, const std::vector<int>& objects) {
    if (objects.size() == 1) {
        text += "object ";
        text += IntText(objects.front());
        return;
    }
    const std::size_t named = std::min(objects.size(), kNamedObjects);
    const bool more = objects.size() > named;
    text += "objects ";
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) text += (i + 1 == named && !more) ? " and " : ", ";
        text += IntText(objects[i]);
    }
    if (more) {
        text += " and ";
        text += IntText(static_cast<long long>(objects.size() - named));
        text += " more";
    }
}

std::vector<NodeRef> EndsOf(const TrafficGraph& graph, std::span<const NodeRef> nodes) {
    std::vector<NodeRef> ends;
    for (NodeRef ref : nodes) {
        if (IsEndKind(graph.Node(ref).kind)) ends.push_back(ref);
    }
    if (ends.empty()) ends.assign(nodes.begin(), nodes.end());
    return ends;
}

}  // namespace

void CheckIslands(const CheckContext& context, Findings& out) {
    const TrafficGraph& graph = context.Traffic();
    const std::vector<TrafficGraph::Component>& pieces = graph.components();

    constexpr std::array kTypes = {ObjectType::Ped, ObjectType::Car, ObjectType::Boat};
    std::array<int, kTypes.size()> largest{};
    largest.fill(-1);
    // A type word the game does not know (a hand-edited file) has no network to be an island of.
    const auto known = [](ObjectType type) {
        return type == ObjectType::Ped || type == ObjectType::Car || type == ObjectType::Boat;
    };
    const auto slot = [](ObjectType type) { return static_cast<std::size_t>(type); };
    for (int c = 0; c < static_cast<int>(pieces.size()); ++c) {
        if (!known(pieces[c].type)) continue;
        int& best = largest[slot(pieces[c].type)];
        if (best < 0 || pieces[c].count > pieces[best].count) best = c;
    }

    std::array<std::unique_ptr<NodeGrid>, kTypes.size()> rest;
    std::vector<int> objects;
    for (int c = 0; c < static_cast<int>(pieces.size()); ++c) {
        if (!known(pieces[c].type)) continue;
        const std::size_t type = slot(pieces[c].type);
        const int main = largest[type];
        if (pieces[c].count >= pieces[main].count) continue;

        const std::span<const NodeRef> nodes = graph.NodesOf(c);
        objects.clear();
        for (NodeRef ref : nodes) {
            if (objects.empty() || objects.back() != NodeRefObject(ref)) objects.push_back(NodeRefObject(ref));
        }
        if (!rest[type]) rest[type] = std::make_unique<NodeGrid>(graph, EndsOf(graph, graph.NodesOf(main)));
        // From the island's end nodes, or from all of them where it has none.
        NodeGrid::Hit nearest;
        NodeRef from = 0;
        for (const bool endsOnly : {true, false}) {
            for (NodeRef ref : nodes) {
                const PathNode& node = graph.Node(ref);
                if (endsOnly && !IsEndKind(node.kind)) continue;
                // Most ends of an island far from the rest cannot beat the first.
                if (from != 0 && rest[type]->NearestAtLeast(node) >= nearest.distance) continue;
                const NodeGrid::Hit hit = rest[type]->Nearest(node);
                if (from == 0 || hit.distance < nearest.distance) {
                    nearest = hit;
                    from = ref;
                }
            }
            if (from != 0) break;
        }

        // Appended piece by piece: at capacity there are thousands of these.
        std::string message;
        message.reserve(200);
        AppendObjects(message, objects);
        message += " (";
        message += IntText(pieces[c].count);
        message += pieces[c].count == 1 ? " node) " : " nodes) ";
        message += objects.size() == 1 ? "is" : "are";
        message += " not joined to the rest of the ";
        message += TypeWord(pieces[c].type);
        message += " network";
        if (from != 0 && nearest.ref != 0) {
            message += "; the nearest end of the rest is ";
            message += DistanceText(nearest.distance);
            message += " units from object ";
            message += IntText(NodeRefObject(from));
            message += " node ";
            message += IntText(NodeRefNode(from));
        }
        out.push_back(MakeFinding(Severity::Warning, objects.front(), kNoNode, "island", std::move(message)));
    }
}

}  // namespace vantrel::check
