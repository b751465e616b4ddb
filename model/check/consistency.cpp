// Kinds and order: the kind written for each node must match what its links
// make it, and the game expects an object's inner nodes before its end nodes.
#include "model/check/rules.h"
#include "model/link_rules.h"

namespace vantrel::check {

void CheckKinds(const CheckContext& context, Findings& out) {
    for (int g : context.objects()) {
        for (int n = 0; n < context.LiveCount(g); ++n) {
            const bool end = IsEndNode(context.net(), g, n);
            const double expected = end ? 1.0 : 2.0;
            const float kind = context.Node(g, n).kind;
            if (Written(kind) == expected) continue;
            out.push_back(MakeFinding(Severity::Error, g, n, "kind-mismatch",
                                      "kind is " + NumberText(kind) + ", but its links make it " +
                                          (end ? "an end node (1)" : "an inner node (2)")));
        }
    }
}

void CheckNodeOrder(const CheckContext& context, Findings& out) {
    for (int g : context.objects()) {
        int firstEnd = -1;
        for (int n = 0; n < context.LiveCount(g); ++n) {
            const float kind = context.Node(g, n).kind;
            if (IsEndKind(kind) && firstEnd < 0) firstEnd = n;
            if (IsInnerKind(kind) && firstEnd >= 0) {
                out.push_back(MakeFinding(Severity::Error, g, n, "node-order",
                                          "inner node stands after end node " +
                                              IntText(firstEnd) + "; inner nodes must come first"));
                break;
            }
        }
    }
}

}  // namespace vantrel::check
