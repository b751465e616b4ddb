// Fractions in fields the game reads as integers: Export truncates them, so
// what the game gets is not what the editor shows.
#include <cmath>

#include "model/check/rules.h"

namespace vantrel::check {

namespace {
struct IntegerField {
    int field;
    const char* name;
};
constexpr IntegerField kIntegerFields[] = {
    {kFieldKind, "kind"},   {kFieldNextNode, "nextNode"}, {kFieldUnknown, "unknown"},
    {kFieldFlag1, "flag1"}, {kFieldFlag2, "flag2"},       {kFieldFlag3, "flag3"},
    {kFieldFlag4, "flag4"},
};
}  // namespace

void CheckFractions(const CheckContext& context, Findings& out) {
    for (int g : context.objects()) {
        for (int n = 0; n < context.LiveCount(g); ++n) {
            for (const IntegerField& integer : kIntegerFields) {
                const float value = context.Node(g, n).field(integer.field);
                if (Written(value) == value || !std::isfinite(value)) continue;
                out.push_back(MakeFinding(Severity::Warning, g, n, "value-fraction",
                                          std::string(integer.name) + " is " + NumberText(value) +
                                              ", which is written as " +
                                              NumberText(Written(value))));
            }
        }
    }
}

}  // namespace vantrel::check
