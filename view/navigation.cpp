/*
 * Turns pixels into ground points and boxes of nodes into cameras, using plain arithmetic with no
 * state kept between calls. One relation carries it: a ground coordinate is the normalised window
 * coordinate times the eye's distance over the focal factor, minus the pan, with x also scaled by
 * the aspect. GroundUnderPixel applies it directly, ZoomedToward solves it for the pan and Framing
 * for the distance, so the three have to change together. The boxes come from walking the nodes of
 * objects, and an empty optional means that no node was met.
 */
#include "view/navigation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "view/input_dispatch.h"
#include "view/scene.h"

namespace vantrel {

namespace {

// gluPerspective's f: the cotangent of half the field of view.
double FocalFactor() {
    const double halfAngle = kFieldOfView / 2.0 * std::acos(-1.0) / 180.0;
    return 1.0 / std::tan(halfAngle);
}

struct Ndc {
    double x, y;
};

// Window coordinates as ScreenToGround hands them to gluUnProject.
Ndc NdcOf(ViewSize size, double x, double y) {
    // Maps the window to -1..1 on both axes and turns y over, since pixels count down and GL
    // counts up. In an 800 by 600 view pixel (0, 0) gives (-1, 1) and (400, 300) gives (0, 0).
    // Divides by both sizes, so callers rule out an empty view first.
    return {2.0 * x / size.width - 1.0, 2.0 * (size.height - y) / size.height - 1.0};
}

// The first node makes the box. Starting from a zero box instead would pull the origin into every
// result.
void Extend(std::optional<GroundBox>& box, const PathNode& node) {
    if (!box) {
        box = GroundBox{node.x, node.y, node.x, node.y};
        return;
    }
    box->minX = std::min(box->minX, node.x);
    box->minY = std::min(box->minY, node.y);
    box->maxX = std::max(box->maxX, node.x);
    box->maxY = std::max(box->maxY, node.y);
}

void ExtendByObject(std::optional<GroundBox>& box, const PathObject& object) {
    for (const PathNode& node : object.nodes) {
        if (node.kind == 0.0f) break;  // the walk stops at the first empty slot
        Extend(box, node);
    }
}

// Fixed decimals without a locale; -0.00 shows as 0.00.
std::string Fixed(double value, int decimals) {
    // A value that would round to zero is replaced before printing, as to_chars keeps the sign:
    // -0.001 with 2 decimals scales to -0.1, rounds to -0 and so prints 0.00.
    const double scale = std::pow(10.0, decimals);
    if (std::round(value * scale) == 0.0) value = 0.0;
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    // to_chars reports an error when the digits do not fit the 64 characters; the text is then a
    // question mark instead of a cut number.
    if (result.ec != std::errc()) return "?";
    return std::string(text, result.ptr);
}

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A whole decimal number and nothing else; none otherwise.
std::optional<long long> WholeNumber(std::string_view text) {
    text = Trimmed(text);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end has to be checked too:
    // "12a" parses as 12 but is refused here. A number too large for long long is refused through
    // the error code, and a leading plus sign is not accepted.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

WorldPoint GroundUnderPixel(const Camera& camera, ViewSize size, double x, double y) {
    WorldPoint w;
    if (size.Empty()) return w;
    const Ndc ndc = NdcOf(size, x, y);
    // The zoom is the eye's z offset and negative, so -500 means a distance of 500. The middle of
    // the view has ndc (0, 0) and therefore shows the ground at (-panX, -panY).
    const double distance = -static_cast<double>(camera.zoom);
    const double aspect = size.width / size.height;
    const double f = FocalFactor();
    w.x = static_cast<float>(ndc.x * aspect * distance / f - camera.panX);
    w.y = static_cast<float>(ndc.y * distance / f - camera.panY);
    return w;
}

Camera ZoomedToward(const Camera& camera, ViewSize size, double x, double y, float newZoom) {
    if (size.Empty()) return camera;
    const Ndc ndc = NdcOf(size, x, y);
    const double aspect = size.width / size.height;
    const double f = FocalFactor();
    // The pan moves by what the eye's change of height moves the point by.
    const double change = static_cast<double>(camera.zoom) - newZoom;
    Camera zoomed = camera;
    zoomed.zoom = newZoom;
    // Setting the ground point equal before and after gives new pan = old pan + ndc * (new
    // distance - old distance) / f, and that difference is the old zoom minus the new one. From
    // -500 to -400 the change is -100; at the centre ndc is 0 and the pan stays.
    zoomed.panX = static_cast<float>(camera.panX + ndc.x * aspect * change / f);
    zoomed.panY = static_cast<float>(camera.panY + ndc.y * change / f);
    return zoomed;
}

std::optional<GroundBox> VisibleNodesBox(const PathNetwork& net, const Selection& selection,
                                         const DisplaySwitches& switches) {
    std::optional<GroundBox> box;
    const int last = std::min<int>(net.objectCount, PathNetwork::kSlots - 1);
    for (int g = 1; g <= last; ++g) {
        if (g == selection.selectedObject || TypeShown(net.objects[g].type, switches))
            ExtendByObject(box, net.objects[g]);
    }
    // The selected object is drawn whatever its type and number.
    const int s = selection.selectedObject;
    // The loop has already taken the selected object when its number is within the count; this
    // takes it only beyond that, and within the slots.
    if (s > last && s < PathNetwork::kSlots) ExtendByObject(box, net.objects[s]);
    return box;
}

std::optional<GroundBox> ObjectNodesBox(const PathNetwork& net, int g) {
    std::optional<GroundBox> box;
    if (g > 0 && g < PathNetwork::kSlots) ExtendByObject(box, net.objects[g]);
    return box;
}

Camera Framing(const GroundBox& box, double aspect, double share) {
    Camera camera;
    camera.panX = -(box.minX + box.maxX) / 2.0f;
    camera.panY = -(box.minY + box.maxY) / 2.0f;
    const double halfWidth = (static_cast<double>(box.maxX) - box.minX) / 2.0;
    const double halfHeight = (static_cast<double>(box.maxY) - box.minY) / 2.0;
    // At distance d the view shows d / f either side of the centre, up and down.
    const double needed = std::max(halfHeight, aspect > 0 ? halfWidth / aspect : halfWidth);
    const double distance = needed * FocalFactor() / share;
    const double nearest = -static_cast<double>(kNearestFitZoom);
    const double farthest = -static_cast<double>(kFarthestZoom);
    // A box around a single node has no extent and asks for distance 0; the clamp turns that into
    // the nearest allowed zoom.
    camera.zoom = static_cast<float>(-std::clamp(distance, nearest, farthest));
    return camera;
}

std::string PointerStatusText(const WorldPoint& ground, float zoom) {
    constexpr double kFileScale = 16.0;
    return "x " + Fixed(ground.x, 2) + " y " + Fixed(ground.y, 2) + " (file " + Fixed(ground.x * kFileScale, 1) +
           ", " + Fixed(ground.y * kFileScale, 1) + ")  zoom " + Fixed(-static_cast<double>(zoom), 1);
}

// Checks run in an order that later steps rely on: the object's range is tested as long long
// before the cast to int and before its nodes are indexed. When only the node is wrong, `object`
// is already filled in, so callers have to look at `problem` before using either number.
GoToRequest ReadGoToRequest(std::string_view objectText, std::string_view nodeText, const PathNetwork& net) {
    GoToRequest request;
    const auto object = WholeNumber(objectText);
    if (!object) {
        request.problem = "Type an object number.";
        return request;
    }
    if (*object < 1 || *object > net.objectCount) {
        request.problem = net.objectCount == 0
                              ? "There is no object " + std::to_string(*object) + ": the network is empty."
                              : "There is no object " + std::to_string(*object) + ": the objects are numbered 1 to " +
                                    std::to_string(net.objectCount) + ".";
        return request;
    }
    request.object = static_cast<int>(*object);
    if (Trimmed(nodeText).empty()) return request;
    const auto node = WholeNumber(nodeText);
    if (!node || *node < 0 || *node >= PathObject::kNodeSlots ||
        net.objects[request.object].nodes[static_cast<int>(*node)].kind == 0.0f) {
        request.problem = "Object " + std::to_string(request.object) + " has no node " +
                          std::string(Trimmed(nodeText)) + ".";
        return request;
    }
    request.node = static_cast<int>(*node);
    return request;
}

}  // namespace vantrel
