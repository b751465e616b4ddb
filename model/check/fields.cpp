// Fields the game packs into small bit fields or fixed-point coordinates:
// values outside their range wrap or clip there.
#include <cmath>

#include "model/check/rules.h"
#include "model/ipl_writer.h"

namespace vantrel::check {

namespace {

// These three limits are inclusive and go with a lower limit of 0, while the coordinate limit is
// itself already out of range.
constexpr double kMaxLanes = 3;
constexpr double kMaxSpeed = 3;
constexpr double kMaxWideness = 15;
constexpr double kCoordinateLimit = 4096;  // world units, exclusive

// NaN fails both comparisons, so it counts as outside and gets reported.
bool Within(double value, double low, double high) { return value >= low && value <= high; }

// Finds live nodes whose field `field`, as `measure` sees it, lies outside low..high.
template <class Measure>
void CheckFieldRange(const CheckContext& context, Findings& out, int field, Measure measure,
                     double low, double high, const char* code, const std::string& what) {
    // `measure` decides only whether the value passes; the message shows the stored value. With
    // Written, 3.7 against a limit of 3 passes as 3, while 4.2 fails as 4 and is reported as 4.2.
    // A value of -0.5 passes too, since it truncates to zero.
    for (int g : context.objects()) {
        for (int n = 0; n < context.LiveCount(g); ++n) {
            const float value = context.Node(g, n).field(field);
            if (Within(measure(value), low, high)) continue;
            out.push_back(MakeFinding(Severity::Error, g, n, code,
                                      what + " is " + NumberText(value) + "; the game keeps " +
                                          NumberText(low) + " to " + NumberText(high)));
        }
    }
}

// Widening a float to double is exact, so the range test sees precisely the stored value, fraction
// included.
double AsIs(float value) { return value; }

}  // namespace

void CheckLaneRange(const CheckContext& context, Findings& out) {
    // Export truncates the lane counts, so their range applies to the written value.
    for (int field : {kFieldFlag1, kFieldFlag2}) {
        // The suffix is a std::string because two character literals cannot be joined with +.
        const std::string what = (field == kFieldFlag1 ? "flag1" : "flag2") + std::string(" (lanes)");
        CheckFieldRange(context, out, field, Written, 0, kMaxLanes, "lanes-range", what);
    }
}

// Warns about car end nodes whose lane counts both truncate to 0, so 0.9 and 0 still count as
// none. A nonzero value in either field is enough to pass here; whether it is in range is left to
// CheckLaneRange.
void CheckCarLanes(const CheckContext& context, Findings& out) {
    for (int g : context.objects()) {
        // Boats and peds may have no lanes without a warning.
        if (context.Type(g) != ObjectType::Car) continue;
        for (int n = 0; n < context.LiveCount(g); ++n) {
            const PathNode& node = context.Node(g, n);
            if (!IsEndKind(node.kind) || Written(node.flag1) != 0 || Written(node.flag2) != 0) {
                continue;
            }
            out.push_back(MakeFinding(Severity::Warning, g, n, "lanes-none",
                                      "car end node has no lanes (flag1 and flag2 are 0): no "
                                      "traffic uses it"));
        }
    }
}

// Judged after truncation like the lanes: 3.9 is written as 3 and passes, 4 does not.
void CheckSpeedRange(const CheckContext& context, Findings& out) {
    CheckFieldRange(context, out, kFieldFlag3, Written, 0, kMaxSpeed, "speed-range",
                    "flag3 (speed)");
}

// The fraction matters here, so the value is not truncated: 0.5 passes and 1.01 is reported, where
// Written would turn 1.01 into 1 and let it through.
void CheckSpawnRange(const CheckContext& context, Findings& out) {
    CheckFieldRange(context, out, kFieldFlag5, AsIs, 0, 1, "spawn-range", "flag5 (spawn rate)");
}

// Also compared untruncated, so 15 passes and 15.5 is reported.
void CheckWidenessRange(const CheckContext& context, Findings& out) {
    CheckFieldRange(context, out, kFieldWideness, AsIs, 0, kMaxWideness, "wideness-range",
                    "wideness");
}

// Tests each axis on its own, so one node can give up to three findings.
void CheckCoordinateRange(const CheckContext& context, Findings& out) {
    // The order must match the field numbers counted up from kFieldX.
    static constexpr const char* kAxis[] = {"x", "y", "z"};
    for (int g : context.objects()) {
        for (int n = 0; n < context.LiveCount(g); ++n) {
            for (int axis = 0; axis < 3; ++axis) {
                // Relies on the x, y and z fields having consecutive numbers.
                const float value = context.Node(g, n).field(kFieldX + axis);
                // Exclusive on both sides: 4095.9 passes, 4096 and -4096 are reported. NaN fails
                // the comparison and is reported as well.
                if (std::fabs(value) < kCoordinateLimit) continue;
                out.push_back(MakeFinding(Severity::Error, g, n, "coord-range",
                                          std::string(kAxis[axis]) + " is " + NumberText(value) + " (in the file " +
                                              FileCoordinateText(value) +
                                              "); the game keeps coordinates under 4096 in size"));
            }
        }
    }
}

}  // namespace vantrel::check
