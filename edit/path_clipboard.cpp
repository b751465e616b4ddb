/*
 * Turns objects of a network into path-file text and back, and finds the middle of a group of
 * objects. Both conversions go through a scratch PathNetwork on the heap, so the file writer and
 * reader do the real work.
 */
#include "edit/path_clipboard.h"

#include <algorithm>
#include <memory>

#include "model/ipl_reader.h"
#include "model/ipl_writer.h"

namespace vantrel {

std::string CopiedText(const PathNetwork& net, const std::vector<int>& objects) {
    auto copy = std::make_unique<PathNetwork>();
    for (int g : objects) {
        // Numbers that name no object are skipped, and the rest are packed without gaps in the
        // order given: 5 then 2 become objects 1 and 2.
        if (g < 1 || g > net.objectCount || g >= PathNetwork::kSlots) continue;
        if (copy->objectCount >= PathNetwork::kCapacity) break;
        copy->objects[++copy->objectCount] = net.objects[g];
    }
    return WritePathFile(*copy, nullptr);
}

std::vector<PathObject> ObjectsFromText(std::string_view text) {
    auto read = std::make_unique<PathNetwork>();
    ReadPathSection(text, *read, ReadRules::Load, nullptr);
    const int count = std::clamp<int>(read->objectCount, 0, PathNetwork::kCapacity);
    // Objects are numbered from 1, so slot 0 is left out.
    return std::vector<PathObject>(read->objects.begin() + 1, read->objects.begin() + 1 + count);
}

std::optional<WorldPoint> CentreOf(const std::vector<PathObject>& objects) {
    bool any = false;
    float left = 0, right = 0, bottom = 0, top = 0;
    for (const PathObject& object : objects) {
        for (const PathNode& node : object.nodes) {
            // A kind of 0 ends an object's nodes.
            if (node.kind == 0.0f) break;
            if (!any) {
                left = right = node.x;
                bottom = top = node.y;
                any = true;
            }
            left = std::min(left, node.x);
            right = std::max(right, node.x);
            bottom = std::min(bottom, node.y);
            top = std::max(top, node.y);
        }
    }
    if (!any) return std::nullopt;
    return WorldPoint{(left + right) / 2, (bottom + top) / 2, 0};
}

}  // namespace vantrel
