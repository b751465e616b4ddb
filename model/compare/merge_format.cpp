/*
 * Writes merge conflicts as one readable line each or as a JSON array. Both walk the three inputs
 * by the same index, 0 to 2, into the names, objects, nodes and values, so these must keep one
 * order. Object 0 stands for no object and a negative node for the object as a whole.
 */
#include "model/compare/merge_format.h"

#include "model/check/check_context.h"
#include "model/check/finding_format.h"

namespace vantrel::compare {

namespace {

using check::IntText;
using check::JsonString;

constexpr const char* kInputNames[] = {"base", "ours", "theirs"};

std::string Place(int object, int node) {
    std::string text = "object " + IntText(object);
    if (node >= 0) text += " node " + IntText(node);
    return text;
}

std::string TakenWord(MergeSide side) { return side == MergeSide::Ours ? "ours" : "theirs"; }

// The caller names the missing value because it differs: 0 for objects, but -1 for nodes, where 0
// is a real slot.
std::string JsonOrNull(int value, int none) { return value == none ? std::string("null") : IntText(value); }

}  // namespace

// A line reads, for example, "object 12 node 3 (ours object 12 node 3, theirs object 11 node 3):
// x: base 1.5, ours 2, theirs 2.5; took ours". An input without the object is left out of the
// brackets, yet its value is still listed.
std::string ConflictLine(const Conflict& conflict) {
    std::string line = conflict.object != 0 ? Place(conflict.object, conflict.node) : std::string("not merged");
    std::string where;
    for (int side = 0; side < 3; ++side) {
        if (conflict.objects[side] == 0) continue;
        where += (where.empty() ? "" : ", ") + std::string(kInputNames[side]) + " " +
                 Place(conflict.objects[side], conflict.nodes[side]);
    }
    line += " (" + where + "): " + conflict.field + ":";
    bool files = false;
    for (int side = 0; side < 3; ++side) {
        line += std::string(side ? ", " : " ") + kInputNames[side] + " " + conflict.values[side].text;
        // One file text that differs from its shown value is enough to print all three, with "-"
        // for an empty one so that the order still tells the inputs apart.
        files = files || (!conflict.values[side].fileText.empty() &&
                          conflict.values[side].fileText != conflict.values[side].text);
    }
    if (files) {
        line += " (in the file";
        for (int side = 0; side < 3; ++side) {
            const std::string& text = conflict.values[side].fileText;
            line += std::string(side ? ", " : " ") + (text.empty() ? "-" : text);
        }
        line += ")";
    }
    if (!conflict.error.empty()) line += "; merged, it would be an error: " + conflict.error;
    return line + "; took " + TakenWord(conflict.taken);
}

std::string ConflictsJson(const std::vector<Conflict>& conflicts) {
    if (conflicts.empty()) return "[]";
    std::string text = "[";
    for (std::size_t i = 0; i < conflicts.size(); ++i) {
        const Conflict& c = conflicts[i];
        text += i ? ",\n  " : "\n  ";
        text += "{\"object\": " + JsonOrNull(c.object, 0) + ", \"node\": " + JsonOrNull(c.node, -1) +
                ", \"field\": " + JsonString(c.field);
        // The "error" key appears only when there is one; the other keys are there for every
        // conflict, with null for what is missing.
        if (!c.error.empty()) text += ", \"error\": " + JsonString(c.error);
        for (int side = 0; side < 3; ++side) {
            text += std::string(", \"") + kInputNames[side] + "\": {\"object\": " + JsonOrNull(c.objects[side], 0) +
                    ", \"node\": " + JsonOrNull(c.nodes[side], -1) +
                    ", \"value\": " + JsonString(c.values[side].text) + ", \"file\": " +
                    (c.values[side].fileText.empty() ? std::string("null") : JsonString(c.values[side].fileText)) +
                    "}";
        }
        text += ", \"taken\": " + JsonString(TakenWord(c.taken)) + "}";
    }
    return text + "\n]";
}

}  // namespace vantrel::compare
