// What a frame draws and in which order, with the colours and sizes of each
// kind of node and link.
#include "view/scene_walk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "view/diff_overlay.h"
#include "view/road_bands.h"
#include "view/view_bounds.h"

namespace vantrel {

namespace {

// True when the two sets share at least one bit, so `part` may itself be a union. Picked is 1 + 8
// + 16 + 32 = 57, which has no bit in common with Marks (64), so a pick walk skips the marks.
bool Has(ScenePart set, ScenePart part) { return (static_cast<unsigned>(set) & static_cast<unsigned>(part)) != 0; }

// The node a link leads to, or null when nextNode names no node of the object.
const PathNode* LinkTarget(const PathObject& object, const PathNode& node) {
    // Only the lower bound is tested here, so the code relies on LinkIndex giving a negative value
    // for whatever lies outside the object's node slots.
    const int t = LinkIndex(node.nextNode);
    return t < 0 ? nullptr : &object.nodes[t];
}

void NamedPoint(SceneSink& sink, NodeRef name, float size, const PathNode& node) {
    // The name is pushed and popped around this one point, so a hit on it leads back to the node,
    // while lines drawn afterwards carry no name.
    sink.PushName(name);
    sink.PointSize(size);
    const SceneVertex point{node.x, node.y};
    // The span covers a local that ends with this function, so a sink that keeps the point must
    // copy it. The same holds for the other spans handed out in this walk.
    sink.Points({&point, 1});
    sink.PopName();
}

// Sets neither width nor colour: the line takes what is in force, so callers set both first.
void Line(SceneSink& sink, const PathNode& from, const PathNode& to) {
    const SceneSegment line{from.x, from.y, to.x, to.y, kLinkZ};
    sink.Lines({&line, 1});
}

void Arrow(SceneSink& sink, const PathNode& from, const PathNode& tip) {
    // For a link from (0, 0) to a tip at (10, 0) the strokes end at about (7.4, -1.5) and (7.4,
    // 1.5). Two nodes at the same place give no strokes, and the link is left without an arrow.
    const auto strokes = ArrowFor(from.x, from.y, tip.x, tip.y);
    if (!strokes) return;
    const SceneSegment lines[2] = {{tip.x, tip.y, strokes->ax, strokes->ay, kLinkZ},
                                   {tip.x, tip.y, strokes->bx, strokes->by, kLinkZ}};
    sink.Lines(lines);
}

void WalkUnselected(const SceneInputs& scene, SceneSink& sink) {
    const PathNetwork& net = *scene.network;
    // objectCount is held to the last slot, so a count that is too large cannot read past the
    // array. Objects start at 1, since a selectedObject of 0 means that none is selected.
    const int last = std::min<int>(net.objectCount, PathNetwork::kSlots - 1);
    const bool linksShown = scene.selection.selectedObject == 0 || scene.looks.showAllLinks;
    const bool byField = scene.looks.colourBy != ColourBy::Type;
    for (int i = 1; i <= last; ++i) {
        // The selected object is left to WalkSelected, which draws it with its own sizes and
        // colours; without this it would appear twice.
        if (i == scene.selection.selectedObject) continue;
        const PathObject& object = net.objects[i];
        if (!TypeShown(object.type, scene.switches)) continue;
        for (int j = 0; j < PathObject::kNodeSlots; ++j) {
            const PathNode& node = object.nodes[j];
            // A kind of 0 ends the object's node list, so slots after it are not drawn even if
            // they hold something.
            if (node.kind == 0.0f) break;
            if (byField) {
                const Rgb c = FieldColour(scene.looks.colourBy, node);
                sink.Colour(c[0], c[1], c[2]);
            } else {
                // A node of another kind keeps the colour set last.
                if (node.kind == 2.0f) sink.Colour(0.0f, 0.0f, 1.0f);
                // What such a node keeps depends on the walk so far: the magenta of a link drawn
                // just before it, or the start colour if nothing has set another. The order of the
                // calls is therefore part of the picture.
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

// Every link of object i that has a road, its road handed to `visit`.
template <typename Visit>
void ForEachRoad(const SceneInputs& scene, int i, Visit&& visit) {
    const PathObject& object = scene.network->objects[i];
    // One Road is reused for all links, so `visit` must use it at once and not keep the reference:
    // the next link may overwrite it.
    Road road;
    for (const PathNode& node : object.nodes) {
        if (node.kind == 0.0f) break;
        if (node.nextNode == -1.0f) continue;
        const PathNode* target = LinkTarget(object, node);
        if (target && RoadOf(object.type, node, *target, scene.looks.laneWidth, road)) visit(road);
    }
}

// The roads of the objects `objects` yields, under everything drawn later:
// all their bands first, then all their lane lines, so that no band covers
// the line of another.
template <typename Objects>
void WalkRoadsOf(const SceneInputs& scene, SceneSink& sink, Objects&& objects) {
    // Must be paired with the Underlay(false) at the end, or everything walked later would also
    // count as lying under the rest.
    sink.Underlay(true);
    // `objects` is called twice, once for bands and once for lines, so it must yield the same
    // objects both times.
    objects([&](int i) {
        ForEachRoad(scene, i, [&](const Road& road) {
            if (road.hasBand) {
                sink.Colour(road.bandColour[0], road.bandColour[1], road.bandColour[2]);
                sink.Quads({&road.band, 1});
            }
            // The median comes after its own band, in the same pass, so that the band is not drawn
            // over it.
            if (road.hasMedian) {
                sink.Colour(kMedianColour[0], kMedianColour[1], kMedianColour[2]);
                sink.Quads({&road.median, 1});
            }
        });
    });
    // Set even if no road turns out to have a lane line, so the width and colour left behind do
    // not depend on the roads found.
    sink.LineWidth(kLaneLineWidth);
    sink.Colour(kLaneLineColour[0], kLaneLineColour[1], kLaneLineColour[2]);
    objects([&](int i) {
        ForEachRoad(scene, i, [&](const Road& road) {
            if (road.lineCount > 0) sink.Lines({road.lines, static_cast<std::size_t>(road.lineCount)});
        });
    });
    sink.Underlay(false);
}

// The roads of the links the frame draws: a road is its link drawn wide.
void WalkUnselectedRoads(const SceneInputs& scene, SceneSink& sink) {
    // The opposite of linksShown in WalkUnselected. The two must change together, or roads would
    // appear without their links or links without their roads.
    if (scene.selection.selectedObject != 0 && !scene.looks.showAllLinks) return;
    const PathNetwork& net = *scene.network;
    const int last = std::min<int>(net.objectCount, PathNetwork::kSlots - 1);
    WalkRoadsOf(scene, sink, [&](auto&& each) {
        for (int i = 1; i <= last; ++i) {
            if (i != scene.selection.selectedObject && TypeShown(net.objects[i].type, scene.switches)) each(i);
        }
    });
}

// The selected object's, whatever the switches say, as its nodes are.
void WalkSelectedRoad(const SceneInputs& scene, SceneSink& sink) {
    const int s = scene.selection.selectedObject;
    // Selection 0 means no object, and anything outside the slots would index past the array.
    if (s <= 0 || s >= PathNetwork::kSlots) return;
    WalkRoadsOf(scene, sink, [&](auto&& each) { each(s); });
}

// The points collected in connection mode, unnamed, in one group.
void WalkConnectionPoints(const SceneInputs& scene, SceneSink& sink) {
    const ConnectState* connect = scene.connect;
    if (!connect || !connect->connectMode || connect->connectCount <= 0) return;
    // Held to the array's size, so a larger connectCount cannot read beyond the collected nodes.
    const int count = std::min<int>(connect->connectCount, static_cast<int>(connect->connectNodes.size()));
    std::array<SceneVertex, ConnectState::kMaxNodes> points;
    int shown = 0;
    for (int k = 0; k < count; ++k) {
        const NodeRef ref = connect->connectNodes[k];
        const int g = NodeRefObject(ref);
        // A reference that is negative or names an object beyond the slots is skipped without
        // leaving a gap, because `shown` counts only the points kept.
        if (ref < 0 || g >= PathNetwork::kSlots) continue;
        const PathNode& node = scene.network->objects[g].nodes[NodeRefNode(ref)];
        points[shown++] = {node.x, node.y};
    }
    sink.PointSize(kSelectedPointSize);
    sink.Colour(1.0f, 1.0f, 1.0f);
    // Only the first `shown` entries have been filled, so the span stops there. If every reference
    // was skipped, the sink gets an empty group.
    sink.Points({points.data(), static_cast<std::size_t>(shown)});
}

// The arrow follows its line with no state change between them, so both have the same width and
// colour.
void LinkWithArrow(SceneSink& sink, const PathNode& from, const PathNode& to, bool caps) {
    Line(sink, from, to);
    if (caps) Arrow(sink, from, to);
}

// The cross over the selected node, at the height of the points.
void Cross(SceneSink& sink, const PathNode& node) {
    sink.LineWidth(kCrossLineWidth);
    sink.Colour(0.0f, 1.0f, 1.0f);
    // Sized in world units, unlike the rings: a node at (100, 50) gets arms from (94, 50) to (106,
    // 50) and from (100, 44) to (100, 56).
    const SceneSegment across{node.x - kCrossHalf, node.y, node.x + kCrossHalf, node.y, 0.0f};
    const SceneSegment up{node.x, node.y - kCrossHalf, node.x, node.y + kCrossHalf, 0.0f};
    sink.Lines({&across, 1});
    sink.Lines({&up, 1});
}

// The selected object's nodes (named, for picking), its links with their
// arrows, and the selected node's link and cross.
void WalkSelected(const SceneInputs& scene, SceneSink& sink) {
    // The type switches are not asked here, so the selected object stays visible when its type is
    // hidden.
    const int s = scene.selection.selectedObject;
    if (s <= 0 || s >= PathNetwork::kSlots) return;
    const PathObject& object = scene.network->objects[s];
    const bool caps = !scene.switches.lineCapsDisabled;

    for (int i = 0; i < PathObject::kNodeSlots; ++i) {
        const PathNode& node = object.nodes[i];
        if (node.kind == 0.0f) break;
        if (node.kind == 2.0f) sink.Colour(0.0f, 0.0f, 1.0f);
        if (node.kind == 1.0f) sink.Colour(0.8f, 0.6f, 0.5f);
        // Comes after the colours by kind so that it overrides them: a node of kind 2 with
        // nextNode -1 is set blue, then red, and is drawn red.
        if (node.nextNode == -1.0f) sink.Colour(1.0f, 0.0f, 0.0f);
        NamedPoint(sink, MakeNodeRef(s, i), kSelectedPointSize, node);
    }

    // A second pass, so that all the object's points come before its links.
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
    // A node index outside the slots means there is no node to highlight; the object itself has
    // been drawn by now.
    if (n < 0 || n >= PathObject::kNodeSlots) return;
    const PathNode& node = object.nodes[n];
    if (node.kind == 0.0f) return;
    if (node.nextNode != -1.0f) {
        if (const PathNode* target = LinkTarget(object, node)) {
            // This link was already drawn in the pass above at width 2.5; it is drawn again here
            // at 4 in its own colour.
            sink.LineWidth(kSelectedNodeLinkWidth);
            sink.Colour(0.94f, 0.5f, 0.6f);
            LinkWithArrow(sink, node, *target, caps);
        }
    }
    // Outside the link test, so a node that leads nowhere still gets its cross.
    Cross(sink, node);
}

// The corners of a ring of `segments` sides around the origin, alike for
// every ring and both renderers.
struct UnitRing {
    // Holds one corner more than there are sides, so side k can run from corner k to k + 1 without
    // wrapping. `segments` must be above zero because it divides.
    explicit UnitRing(int segments) : cosines(segments + 1), sines(segments + 1) {
        for (int k = 0; k <= segments; ++k) {
            // The remainder turns the last k into 0, so the last corner equals the first exactly
            // and the ring closes without a rounding gap. With 8 sides, k = 8 gives angle 0 again.
            const double a = 2.0 * 3.14159265358979323846 * (k % segments) / segments;
            cosines[k] = static_cast<float>(std::cos(a));
            sines[k] = static_cast<float>(std::sin(a));
        }
    }
    std::vector<float> cosines, sines;
};

void WalkBox(const SceneInputs& scene, SceneSink& sink) {
    if (!scene.box) return;
    const auto [x1, y1, x2, y2] = *scene.box;
    // The sides run from corner to corner around the box, so the two given corners may come in
    // either order.
    const SceneSegment sides[4] = {
        {x1, y1, x2, y1, 0.0f}, {x2, y1, x2, y2, 0.0f}, {x2, y2, x1, y2, 0.0f}, {x1, y2, x1, y1, 0.0f}};
    sink.LineWidth(kBoxLineWidth);
    sink.Colour(kBoxColour[0], kBoxColour[1], kBoxColour[2]);
    sink.Lines(sides);
}

void WalkRoute(const SceneInputs& scene, SceneSink& sink) {
    // A way of n nodes gives n - 1 lines; with one node or none there is nothing to join, and
    // width and colour stay untouched.
    if (scene.route.size() < 2) return;
    std::vector<SceneSegment> lines;
    for (std::size_t i = 1; i < scene.route.size(); ++i) {
        const SceneVertex& a = scene.route[i - 1];
        const SceneVertex& b = scene.route[i];
        lines.push_back({a.x, a.y, b.x, b.y, kRouteZ});
    }
    sink.LineWidth(kRouteLineWidth);
    sink.Colour(kRouteColour[0], kRouteColour[1], kRouteColour[2]);
    sink.Lines(lines);
}

// One group of lines per kind of difference, links and the squares around
// nodes, each left out where it lies wholly outside `shown`.
void WalkDifferences(const SceneInputs& scene, SceneSink& sink, const ViewRect* shown) {
    if (!scene.differences) return;
    std::vector<SceneSegment> lines;
    const float h = kDiffNodePixels * scene.worldPerPixel;
    // Keeps the rectangle given to Meets the right way round even if h is negative.
    const float reach = std::abs(h);
    // The same k picks the links, the nodes and the colour, so all three must follow the order of
    // DiffMark. Later kinds are drawn after earlier ones.
    for (int k = 0; k < static_cast<int>(DiffMark::kCount); ++k) {
        lines.clear();
        for (const DiffSegment& s : scene.differences->links[k]) {
            // A link may run in either direction, so its ends are sorted into a rectangle first.
            // With `shown` null nothing is left out.
            if (shown && !shown->Meets(std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2),
                                       std::max(s.y1, s.y2))) {
                continue;
            }
            lines.push_back({s.x1, s.y1, s.x2, s.y2, kDiffZ});
        }
        for (const SceneVertex& p : scene.differences->nodes[k]) {
            if (shown && !shown->Meets(p.x - reach, p.y - reach, p.x + reach, p.y + reach)) continue;
            const float x0 = p.x - h, x1 = p.x + h, y0 = p.y - h, y1 = p.y + h;
            lines.insert(lines.end(), {{x0, y0, x1, y0, kDiffZ},
                                       {x1, y0, x1, y1, kDiffZ},
                                       {x1, y1, x0, y1, kDiffZ},
                                       {x0, y1, x0, y0, kDiffZ}});
        }
        // Returning to the loop before the width and colour are set means an empty kind makes no
        // calls on the sink.
        if (lines.empty()) continue;
        sink.LineWidth(kDiffLineWidth);
        sink.Colour(kDiffColours[k][0], kDiffColours[k][1], kDiffColours[k][2]);
        sink.Lines(lines);
    }
}

// The route, then one group of rings per kind: the route's, the selected
// nodes', then problems, then the snap target on top.
void WalkMarks(const SceneInputs& scene, SceneSink& sink, const ViewRect* shown) {
    WalkRoute(scene, sink);
    if (!scene.marks.empty()) {
        std::vector<SceneSegment> lines;
        // The order of this list is the drawing order, and a kind missing from it would never be
        // drawn.
        for (const MarkKind kind : {MarkKind::Route, MarkKind::Selected, MarkKind::Problem, MarkKind::SnapTarget}) {
            const float pixels = kind == MarkKind::Selected     ? kSelectedMarkPixels
                                 : kind == MarkKind::SnapTarget ? kSnapMarkPixels
                                 : kind == MarkKind::Route      ? kRouteMarkPixels
                                                                : kProblemMarkPixels;
            // RingSegments depends on the pixel radius alone, not on the zoom: the route's 9
            // pixels need about 13.3 sides, rounded up in fours to 16.
            const int segments = kind == MarkKind::Selected ? kSelectedMarkSegments : RingSegments(pixels);
            const UnitRing ring(segments);
            // Turns pixels into world units so that rings keep their size on screen: at 0.5 units
            // per pixel a problem ring of 12 pixels has a radius of 6.
            const float r = pixels * scene.worldPerPixel;
            const float reach = std::abs(r);
            lines.clear();
            for (const SceneMark& mark : scene.marks) {
                if (mark.kind != kind) continue;
                if (shown && !shown->Meets(mark.x - reach, mark.y - reach, mark.x + reach, mark.y + reach)) continue;
                for (int k = 0; k < segments; ++k) {
                    // For a mark at (10, 20) with r = 6 and 8 sides, the first side runs from (16,
                    // 20) to about (14.24, 24.24).
                    lines.push_back({mark.x + r * ring.cosines[k], mark.y + r * ring.sines[k],
                                     mark.x + r * ring.cosines[k + 1], mark.y + r * ring.sines[k + 1], 0.0f});
                }
            }
            if (lines.empty()) continue;
            const float* colour = kind == MarkKind::Selected     ? kSelectedMarkColour
                                  : kind == MarkKind::SnapTarget ? kSnapMarkColour
                                  : kind == MarkKind::Route      ? kRouteColour
                                                                 : kProblemMarkColour;
            sink.LineWidth(kMarkLineWidth);
            sink.Colour(colour[0], colour[1], colour[2]);
            sink.Lines(lines);
        }
    }
    // Outside the test for marks, so the box is drawn last and also when no node is marked.
    WalkBox(scene, sink);
}

}  // namespace

void WalkScene(const SceneInputs& scene, SceneSink& sink, ScenePart parts, const ViewRect* shown) {
    if (Has(parts, ScenePart::Ground) && !scene.switches.mapDisabled) sink.Ground();
    // Roads go before Start, whose colour then replaces the one the lane lines leave behind;
    // otherwise a node of another kind could be drawn in it.
    if (scene.network && scene.looks.showLanes) {
        if (Has(parts, ScenePart::Roads)) WalkUnselectedRoads(scene, sink);
        if (Has(parts, ScenePart::SelectedRoad)) WalkSelectedRoad(scene, sink);
    }
    if (Has(parts, ScenePart::Start)) {
        sink.Colour(kStartColour[0], kStartColour[1], kStartColour[2]);
        sink.InitNames();
        sink.PointSmoothing(false);
    }
    // Ground and Start need no network; everything below dereferences it or is drawn over its
    // objects, so the walk ends here without one.
    if (!scene.network) return;
    if (Has(parts, ScenePart::Unselected)) WalkUnselected(scene, sink);
    if (Has(parts, ScenePart::Tail)) {
        // Turned on only now, so the unselected points are drawn without smoothing and the
        // connection points and selected nodes with it.
        sink.PointSmoothing(true);
        WalkConnectionPoints(scene, sink);
        WalkSelected(scene, sink);
    }
    // The order of these lines decides what is drawn first, not the bit values: Differences has
    // the higher bit but goes before Marks.
    if (Has(parts, ScenePart::Differences)) WalkDifferences(scene, sink, shown);
    if (Has(parts, ScenePart::Marks)) WalkMarks(scene, sink, shown);
}

}  // namespace vantrel
