// Links: every nextNode must name a live node of its own object or be -1,
// and following them must end at a root.
#include <array>
#include <cmath>

#include "model/check/rules.h"

namespace vantrel::check {

namespace {

// -1 is tested by itself because LinkIndex answers negative for it as well as for a malformed
// value, so its result alone could not tell a root from a bad link.
bool IsWholeLink(float nextNode) {
    return nextNode == -1.0f || LinkIndex(nextNode) >= 0;
}

// The node a live node's link reaches within the live nodes, or -1.
int LiveTarget(const CheckContext& context, int g, int n) {
    const int target = LinkIndex(context.Node(g, n).nextNode);
    // Only the upper bound needs a test, since a negative LinkIndex passes through and callers
    // look for n >= 0. With 4 live nodes a link to 3 gives 3 and a link to 5 gives -1.
    return target < context.LiveCount(g) ? target : -1;
}

}  // namespace

void CheckLinkRange(const CheckContext& context, Findings& out) {
    for (int g : context.objects()) {
        for (int n = 0; n < context.LiveCount(g); ++n) {
            const float next = context.Node(g, n).nextNode;
            if (IsWholeLink(next)) continue;
            out.push_back(MakeFinding(Severity::Error, g, n, "link-range",
                                      "nextNode " + NumberText(next) +
                                          " is not a node index (-1 or a whole number 0 to 11)"));
        }
    }
}

void CheckLinkTargets(const CheckContext& context, Findings& out) {
    for (int g : context.objects()) {
        const int live = context.LiveCount(g);
        for (int n = 0; n < live; ++n) {
            const int target = LinkIndex(context.Node(g, n).nextNode);
            // This also skips negative targets, so roots and malformed links never reach the slot
            // lookup below; the malformed ones belong to link-range.
            if (target < live) continue;
            const bool empty = context.Node(g, target).kind == 0.0f;
            out.push_back(MakeFinding(
                Severity::Error, g, n, "link-to-empty",
                "links to slot " + IntText(target) +
                    (empty ? ", which is empty"
                           : ", which stands after the first empty slot and is ignored")));
        }
    }
}

void CheckNodesAfterGap(const CheckContext& context, Findings& out) {
    for (int g : context.objects()) {
        const int gap = context.LiveCount(g);
        // Slot `gap` is the empty one itself, so the search starts behind it. In an object with
        // all slots live the loop does not run.
        for (int n = gap + 1; n < PathObject::kNodeSlots; ++n) {
            if (context.Node(g, n).kind == 0.0f) continue;
            out.push_back(MakeFinding(Severity::Warning, g, n, "node-after-gap",
                                      "node stands after the empty slot " + IntText(gap) +
                                          " and is ignored"));
        }
    }
}

void CheckLinkCycles(const CheckContext& context, Findings& out) {
    // kOnPath marks nodes of the walk in progress, kDone those of earlier walks. Only meeting a
    // kOnPath node proves a new cycle; meeting a kDone node means the rest is already judged.
    enum : char { kUnseen, kOnPath, kDone };
    for (int g : context.objects()) {
        const int live = context.LiveCount(g);
        std::array<char, PathObject::kNodeSlots> state{};
        for (int start = 0; start < live; ++start) {
            int n = start;
            // A node has one link, so a walk either runs out at -1 or meets a node seen before.
            // With links 0 -> 1 -> 2 -> 1 the walk from 0 marks all three and stops at 1, still on
            // the path.
            while (n >= 0 && state[n] == kUnseen) {
                state[n] = kOnPath;
                n = LiveTarget(context, g, n);
            }
            if (n >= 0 && state[n] == kOnPath) {
                // n lies on a cycle that this walk closed; name it from its lowest node.
                int lowest = n;
                // No test for -1 is needed here: n is on the cycle, so each step from it has a
                // live target and leads back to n.
                for (int m = LiveTarget(context, g, n); m != n; m = LiveTarget(context, g, m)) {
                    if (m < lowest) lowest = m;
                }
                std::string path = IntText(lowest);
                int m = lowest;
                // The body runs before the test so that a node linking to itself still prints as
                // "3 -> 3".
                do {
                    m = LiveTarget(context, g, m);
                    path += " -> " + IntText(m);
                } while (m != lowest);
                out.push_back(MakeFinding(Severity::Error, g, lowest, "link-cycle",
                                          "links form a cycle with no root: " + path));
            }
            // Retires this walk's nodes, so a later start that runs into the same cycle does not
            // report it again. The walk ends on a cycle too, because the nodes it has passed are
            // no longer kOnPath.
            for (n = start; n >= 0 && state[n] == kOnPath; n = LiveTarget(context, g, n)) {
                state[n] = kDone;
            }
        }
    }
}

}  // namespace vantrel::check
