// What a frame draws and in which order, with the colours and sizes of each
// kind of node and link.
#include "view/scene_walk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vantrel {

namespace {

bool Has(ScenePart set, ScenePart part) { return (static_cast<unsigned>(set) & static_cast<unsigned>(part)) != 0; }

// The node a link leads to, or null when nextNode names no node of the object.
const PathNode* LinkTarget(const PathObject& object, const PathNode& node) {
    const int t = LinkIndex(node.nextNode);
    return t < 0 ? nullptr : &object.nodes[t];
}

void NamedPoint(SceneSink& sink, NodeRef name, float size, const PathNode& node) {
    sink.PushName(name);
    sink.PointSize(size);
    const SceneVertex point{node.x, node.y};
    sink.Points({&point, 1});
    sink.PopName();
}

void Line(SceneSink& sink, const PathNode& from, const PathNode& to) {
    const SceneSegment line{from.x, from.y, to.x, to.y, kLinkZ};
    sink.Lines({&line, 1});
}

void Arrow(SceneSink& sink, const PathNode& from, const PathNode& tip) {
    const auto strokes = ArrowFor(from.x, from.y, tip.x, tip.y);
    if (!strokes) return;
    const SceneSegment lines[2] = {{tip.x, tip.y, strokes->ax, strokes->ay, kLinkZ},
                                   {tip.x, tip.y, strokes->bx, strokes->by, kLinkZ}};
    sink.Lines(lines);
}

void WalkUnselected(const SceneInputs& scene, SceneSink& sink) {
    const PathNetwork& net = *scene.network;
    const int last = std::min<int>(net.objectCount, PathNetwork::kSlots - 1);
    const bool linksShown = scene.selection.selectedObject == 0 || scene.looks.showAllLinks;
    const bool byField = scene.looks.colourBy != ColourBy::Type;
    for (int i = 1; i <= last; ++i) {
        if (i == scene.selection.selectedObject) continue;
        const PathObject& object = net.objects[i];
        if (!TypeShown(object.type, scene.switches)) continue;
        for (int j = 0; j < PathObject::kNodeSlots; ++j) {
            const PathNode& node = object.nodes[j];
            if (node.kind == 0.0f) break;
            if (byField) {
                const Rgb c = FieldColour(scene.looks.colourBy, node);
                sink.Colour(c[0], c[1], c[2]);
            } else {
                // A node of another kind keeps the colour set last.
                if (node.kind == 2.0f) sink.Colour(0.0f, 0.0f, 1.0f);
                if (node.kind == 1.0f) sink.Colour(0.0f, 1.0f, 0.0f);
            }
            NamedPoint(sink, MakeNodeRef(i, j), kUnselectedPointSize, node);
            if (!linksShown || node.nextNode == -1.0f) continue;
            const PathNode* target = LinkTarget(object, node);
            if (!target) continue;
            sink.LineWidth(kUnselectedLinkWidth);
            // Coloured by a field, the link keeps its source node's colour.
            if (!byField) sink.Colour(1.0f, 0.0f, 1.0f);
            Line(sink, node, *target);
        }
    }
}

// The points collected in connection mode, unnamed, in one group.
void WalkConnectionPoints(const SceneInputs& scene, SceneSink& sink) {
    const ConnectState* connect = scene.connect;
    if (!connect || !connect->connectMode || connect->connectCount <= 0) return;
    const int count = std::min<int>(connect->connectCount, static_cast<int>(connect->connectNodes.size()));
    std::array<SceneVertex, ConnectState::kMaxNodes> points;
    int shown = 0;
    for (int k = 0; k < count; ++k) {
        const NodeRef ref = connect->connectNodes[k];
        const int g = NodeRefObject(ref);
        if (ref < 0 || g >= PathNetwork::kSlots) continue;
        const PathNode& node = scene.network->objects[g].nodes[NodeRefNode(ref)];
        points[shown++] = {node.x, node.y};
    }
    sink.PointSize(kSelectedPointSize);
    sink.Colour(1.0f, 1.0f, 1.0f);
    sink.Points({points.data(), static_cast<std::size_t>(shown)});
}

void LinkWithArrow(SceneSink& sink, const PathNode& from, const PathNode& to, bool caps) {
    Line(sink, from, to);
    if (caps) Arrow(sink, from, to);
}

// The cross over the selected node, at the height of the points.
void Cross(SceneSink& sink, const PathNode& node) {
    sink.LineWidth(kCrossLineWidth);
    sink.Colour(0.0f, 1.0f, 1.0f);
    const SceneSegment across{node.x - kCrossHalf, node.y, node.x + kCrossHalf, node.y, 0.0f};
    const SceneSegment up{node.x, node.y - kCrossHalf, node.x, node.y + kCrossHalf, 0.0f};
    sink.Lines({&across, 1});
    sink.Lines({&up, 1});
}

// The selected object's nodes (named, for picking), its links with their
// arrows, and the selected node's link and cross.
void WalkSelected(const SceneInputs& scene, SceneSink& sink) {
    const int s = scene.selection.selectedObject;
    if (s <= 0 || s >= PathNetwork::kSlots) return;
    const PathObject& object = scene.network->objects[s];
    const bool caps = !scene.switches.lineCapsDisabled;

    for (int i = 0; i < PathObject::kNodeSlots; ++i) {
        const PathNode& node = object.nodes[i];
        if (node.kind == 0.0f) break;
        if (node.kind == 2.0f) sink.Colour(0.0f, 0.0f, 1.0f);
        if (node.kind == 1.0f) sink.Colour(0.8f, 0.6f, 0.5f);
        if (node.nextNode == -1.0f) sink.Colour(1.0f, 0.0f, 0.0f);
        NamedPoint(sink, MakeNodeRef(s, i), kSelectedPointSize, node);
    }

    for (int i = 0; i < PathObject::kNodeSlots; ++i) {
        const PathNode& node = object.nodes[i];
        if (node.kind == 0.0f) break;
        if (node.nextNode == -1.0f) continue;
        const PathNode* target = LinkTarget(object, node);
        if (!target) continue;
        sink.LineWidth(kSelectedLinkWidth);
        sink.Colour(0.0f, 1.0f, 0.0f);
        LinkWithArrow(sink, node, *target, caps);
    }

    const int n = scene.selection.selectedNode;
    if (n < 0 || n >= PathObject::kNodeSlots) return;
    const PathNode& node = object.nodes[n];
    if (node.kind == 0.0f) return;
    if (node.nextNode != -1.0f) {
        if (const PathNode* target = LinkTarget(object, node)) {
            sink.LineWidth(kSelectedNodeLinkWidth);
            sink.Colour(0.94f, 0.5f, 0.6f);
            LinkWithArrow(sink, node, *target, caps);
        }
    }
    Cross(sink, node);
}

// One group of rings per kind, problems first so a snap ring lies on top.
void WalkMarks(const SceneInputs& scene, SceneSink& sink) {
    if (scene.marks.empty()) return;
    // The same unit circle for every ring, so both renderers get equal vertices.
    std::array<float, kMarkSegments + 1> cosines, sines;
    for (int k = 0; k <= kMarkSegments; ++k) {
        const double a = 2.0 * 3.14159265358979323846 * (k % kMarkSegments) / kMarkSegments;
        cosines[k] = static_cast<float>(std::cos(a));
        sines[k] = static_cast<float>(std::sin(a));
    }
    std::vector<SceneSegment> lines;
    for (const MarkKind kind : {MarkKind::Problem, MarkKind::SnapTarget}) {
        const bool snap = kind == MarkKind::SnapTarget;
        const float r = (snap ? kSnapMarkPixels : kProblemMarkPixels) * scene.worldPerPixel;
        lines.clear();
        for (const SceneMark& mark : scene.marks) {
            if (mark.kind != kind) continue;
            for (int k = 0; k < kMarkSegments; ++k) {
                lines.push_back({mark.x + r * cosines[k], mark.y + r * sines[k], mark.x + r * cosines[k + 1],
                                 mark.y + r * sines[k + 1], 0.0f});
            }
        }
        if (lines.empty()) continue;
        const float* colour = snap ? kSnapMarkColour : kProblemMarkColour;
        sink.LineWidth(kMarkLineWidth);
        sink.Colour(colour[0], colour[1], colour[2]);
        sink.Lines(lines);
    }
}

}  // namespace

void WalkScene(const SceneInputs& scene, SceneSink& sink, ScenePart parts) {
    if (Has(parts, ScenePart::Ground) && !scene.switches.mapDisabled) sink.Ground();
    if (Has(parts, ScenePart::Start)) {
        sink.Colour(kStartColour[0], kStartColour[1], kStartColour[2]);
        sink.InitNames();
        sink.PointSmoothing(false);
    }
    if (!scene.network) return;
    if (Has(parts, ScenePart::Unselected)) WalkUnselected(scene, sink);
    if (Has(parts, ScenePart::Tail)) {
        sink.PointSmoothing(true);
        WalkConnectionPoints(scene, sink);
        WalkSelected(scene, sink);
    }
    if (Has(parts, ScenePart::Marks)) WalkMarks(scene, sink);
}

}  // namespace vantrel
