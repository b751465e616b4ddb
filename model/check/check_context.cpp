#include "model/check/check_context.h"

#include "model/ipl_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/check/joint_index.h"

namespace vantrel::check {

Graph GraphOf(ObjectType type) { return type == ObjectType::Ped ? Graph::Ped : Graph::Vehicle; }

CheckContext::CheckContext(const PathNetwork& net, const CheckOptions& options)
    : net_(net), options_(options), liveCount_(PathNetwork::kSlots, 0) {
    const int last = std::clamp(net.objectCount, 0, PathNetwork::kCapacity);
    objects_.reserve(last);
    for (int g = 1; g <= last; ++g) {
        const PathObject& object = net.objects[g];
        if (object.type == ObjectType::None) continue;
        objects_.push_back(g);
        int live = 0;
        while (live < PathObject::kNodeSlots && object.nodes[live].kind != 0.0f) ++live;
        liveCount_[g] = live;
    }
}

CheckContext::~CheckContext() = default;

const JointIndex& CheckContext::Joints() const {
    if (!joints_) joints_ = std::make_unique<JointIndex>(*this);
    return *joints_;
}

double Written(float value) { return std::trunc(static_cast<double>(value)); }
bool IsEndKind(float kind) { return Written(kind) == 1.0; }
bool IsInnerKind(float kind) { return Written(kind) == 2.0; }

std::string NumberText(double value) {
    char buffer[64];
    // Floats widened to double print as the float would; whole numbers print
    // without a point.
    const float asFloat = static_cast<float>(value);
    std::to_chars_result result = (static_cast<double>(asFloat) == value)
                                      ? std::to_chars(buffer, buffer + sizeof buffer, asFloat)
                                      : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string IntText(long long value) {
    char buffer[24];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string PointText(float x, float y) {
    // The file holds sixteen times the editor's units: both, so the file can be searched.
    return "(" + NumberText(x) + ", " + NumberText(y) + "; in the file " + FileCoordinateText(x) + ", " +
           FileCoordinateText(y) + ")";
}

Finding MakeFinding(Severity severity, int object, int node, std::string code,
                    std::string message) {
    return Finding{severity, object, node, std::move(code), std::move(message)};
}

}  // namespace vantrel::check
