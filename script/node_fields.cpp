// The field names, and the node editor's rules for what a box takes: whole
// numbers in its integer boxes, finite numbers everywhere, and the ranges
// the check keeps (RangeProblems, as Modify asks about them).
#include "script/node_fields.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <limits>

#include "edit/selection_queries.h"

namespace vantrel::script {

namespace {

// The bit is a mask, not a position: between_levels is 4, the third bit of flag4. Aliases repeat
// an index, so speed and flag3 reach the same value. The count must match the rows: a larger one
// would leave a null name at the end for FindNodeField to compare.
constexpr std::array<NodeFieldName, 19> kNames = {{
    {"kind", kFieldKind, 0, true},
    {"next", kFieldNextNode, 0, true},
    {"x", kFieldX, 0, false},
    {"y", kFieldY, 0, false},
    {"z", kFieldZ, 0, false},
    {"wideness", kFieldWideness, 0, true},
    {"flag1", kFieldFlag1, 0, true},
    {"flag2", kFieldFlag2, 0, true},
    {"flag3", kFieldFlag3, 0, true},
    {"flag4", kFieldFlag4, 0, true},
    {"flag5", kFieldFlag5, 0, false},
    {"left_lanes", kFieldFlag1, 0, true},
    {"right_lanes", kFieldFlag2, 0, true},
    {"speed", kFieldFlag3, 0, true},
    {"flags", kFieldFlag4, 0, true},
    {"disabled", kFieldFlag4, 1, true},
    {"roadblock", kFieldFlag4, 2, true},
    {"between_levels", kFieldFlag4, 4, true},
    {"spawn_rate", kFieldFlag5, 0, false},
}};

}  // namespace

std::span<const NodeFieldName> NodeFieldNames() { return kNames; }

// Matches the whole name, case included; null for a name not in the table. The pointer leads into
// the static table, so it stays good for the whole program.
const NodeFieldName* FindNodeField(std::string_view name) {
    for (const NodeFieldName& field : kNames) {
        if (name == field.name) return &field;
    }
    return nullptr;
}

// Goes by the index, so an alias answers as its plain name does: true for speed and flag3, false
// for flag4 and disabled.
bool HasRange(const NodeFieldName& field) {
    const int ranged[] = {kFieldWideness, kFieldFlag1, kFieldFlag2, kFieldFlag3, kFieldFlag5};
    return std::find(std::begin(ranged), std::end(ranged), field.field) != std::end(ranged);
}

std::string WriteProblem(const NodeFieldName& field, double value) {
    // Has to come before the cast to float below, which is undefined for a finite double beyond
    // float's range, such as 1e39.
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) {
        return std::string(field.name) + " takes a finite number";
    }
    // The bound is the same both ways, so -2147483648 is refused though an int could hold it.
    if (field.integer && (value != std::trunc(value) || std::abs(value) > 2147483647.0)) {
        return std::string(field.name) + " takes a whole number";
    }
    if (!HasRange(field)) return {};
    FieldWrite write;
    write.write[field.field] = true;
    write.values.field(field.field) = static_cast<float>(value);
    const std::vector<std::string> problems = RangeProblems(write);
    return problems.empty() ? std::string() : std::string(field.name) + ": " + problems.front();
}

}  // namespace vantrel::script
