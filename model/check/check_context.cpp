/*
 * Scans a network once for the objects that have a type and their live node counts, then serves
 * joint, near-end and traffic data derived from that scan. Each derived set is built from the
 * context itself on first request and kept for later calls. These caches fill inside const methods
 * without a lock, so first requests must not run concurrently. The free functions at the end turn
 * numbers and points into message text.
 */
#include "model/check/check_context.h"

#include "model/ipl_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/check/game_joints.h"
#include "model/check/joint_index.h"
#include "model/check/rules.h"
#include "model/check/traffic_graph.h"

namespace vantrel::check {

// Boat and None fall to Vehicle along with Car.
Graph GraphOf(ObjectType type) { return type == ObjectType::Ped ? Graph::Ped : Graph::Vehicle; }

CheckContext::CheckContext(const PathNetwork& net, const CheckOptions& options)
    : net_(net), options_(options), liveCount_(PathNetwork::kSlots, 0) {
    // A count of -3 becomes 0, so nothing is reserved or scanned.
    const int last = std::clamp(net.objectCount, 0, PathNetwork::kCapacity);
    objects_.reserve(last);
    for (int g = 1; g <= last; ++g) {
        const PathObject& object = net.objects[g];
        if (object.type == ObjectType::None) continue;
        objects_.push_back(g);
        // Indexed by object number, not by position in objects_; skipped objects keep 0.
        liveCount_[g] = LiveNodes(object);
    }
}

// Defined here because unique_ptr needs the complete index types to delete them.
CheckContext::~CheckContext() = default;

const JointIndex& CheckContext::Joints() const {
    if (!joints_) joints_ = std::make_unique<JointIndex>(*this);
    return *joints_;
}

const std::vector<NearEnds>& CheckContext::NearPairs() const {
    // The pointer is set only after FindNearEnds returns, so calling NearPairs() from inside it
    // would recurse endlessly.
    if (!nearPairs_) nearPairs_ = std::make_unique<std::vector<NearEnds>>(FindNearEnds(*this));
    return *nearPairs_;
}

const std::vector<GameJoint>& CheckContext::GameJoints() const {
    if (!gameJoints_) gameJoints_ = std::make_unique<std::vector<GameJoint>>(FindGameJoints(*this));
    return *gameJoints_;
}

const TrafficGraph& CheckContext::Traffic() const {
    if (!traffic_) traffic_ = std::make_unique<TrafficGraph>(*this);
    return *traffic_;
}


std::string NumberText(double value) {
    char buffer[64];
    // Floats widened to double print as the float would; whole numbers print
    // without a point.
    const float asFloat = static_cast<float>(value);
    // 0.1f widened is 0.10000000149..., which equals its float and prints as "0.1".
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

std::string DistanceText(double value) {
    char buffer[64];
    // One decimal stays even for whole values: 7 gives "7.0".
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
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
