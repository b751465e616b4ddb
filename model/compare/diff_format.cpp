/*
 * Turns a finished NetworkDiff into text in three forms: one line per difference, a one-line
 * summary and a JSON object. The diff holds object numbers, slots and changed values, and the two
 * networks passed beside it supply the rest, such as node counts and places. They must be the
 * networks the diff was made from, in the same order, or its numbers point at the wrong objects.
 * Nothing is kept between calls.
 */
#include "model/compare/diff_format.h"

#include <cmath>

#include "model/check/check_context.h"
#include "model/check/finding_format.h"
#include "model/compare/node_values.h"
#include "model/ipl_writer.h"

namespace vantrel::compare {

namespace {

using check::IntText;
using check::JsonString;
using check::NumberText;

// The lowest slot that holds a node, or -1 for an object with none, which callers must test before
// indexing.
int FirstHeld(const PathObject& object) {
    for (int s = 0; s < PathObject::kNodeSlots; ++s) {
        if (HoldsNode(object.nodes[s])) return s;
    }
    return -1;
}

// Only a count of exactly 1 takes the singular, so 0 gives "0 nodes".
std::string Counted(long long count, const char* one, const char* many) {
    return IntText(count) + " " + (count == 1 ? one : many);
}

std::string NodeAt(const PathNode& node) { return "at " + check::PointText(node.x, node.y); }

// "car, 5 nodes, node 0 at (...)"
std::string ObjectWords(const PathObject& object) {
    const int count = NodeCount(object);
    std::string text = TypeWord(object.type) + ", " + Counted(count, "node", "nodes");
    const int first = FirstHeld(object);
    if (first >= 0) text += ", node " + IntText(first) + " " + NodeAt(object.nodes[first]);
    return text;
}

// The file's text is added for both values as soon as one of them needs it, so the two can be
// compared like with like. An x going from 100 to 101 adds "(in the file 1600 -> 1616)", the
// sixteenfold of each.
std::string FieldChangeText(const FieldChange& change) {
    std::string text = std::string(FieldName(change.field)) + " " + ValueText(change.field, change.a) +
                       " -> " + ValueText(change.field, change.b);
    if (ShowsFileText(change.field, change.a) || ShowsFileText(change.field, change.b)) {
        text += " (in the file " + NodeFieldText(change.field, change.a) + " -> " +
                NodeFieldText(change.field, change.b) + ")";
    }
    return text;
}

// Slot 0 is a real node, so -1 is what leaves the node out: Side('A', 7) gives "A object 7" and
// Side('A', 7, 0) gives "A object 7 node 0".
std::string Side(char file, int object, int node = -1) {
    std::string text = std::string(1, file) + " object " + IntText(object);
    if (node >= 0) text += " node " + IntText(node);
    return text;
}

// JSON has no infinities and no NaN.
std::string JsonNumber(float value) { return std::isfinite(value) ? NumberText(value) : std::string("null"); }

std::string JsonPlace(const PathNode& node) {
    return "[" + JsonNumber(node.x) + ", " + JsonNumber(node.y) + ", " + JsonNumber(node.z) + "]";
}

std::string JsonSlot(int slot) { return slot < 0 ? std::string("null") : IntText(slot); }

// "at" is the place of the lowest held slot. For an object without nodes the key is left out, not
// set to null.
std::string JsonObjectEntry(const PathObject& object, int number) {
    std::string text = "{\"object\": " + IntText(number) +
                       ", \"type\": " + IntText(static_cast<int>(object.type)) +
                       ", \"nodes\": " + IntText(NodeCount(object));
    const int first = FirstHeld(object);
    if (first >= 0) text += ", \"at\": " + JsonPlace(object.nodes[first]);
    return text + "}";
}

// Puts each item on its own line behind `indent` and closes the bracket right after the last one;
// an empty list stays "[]". `format` is only called before this returns, so the lambdas passed in
// may refer to the caller's locals.
template <class Item, class Format>
std::string JsonList(const std::vector<Item>& items, Format format, const char* indent) {
    if (items.empty()) return "[]";
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += i ? ",\n" : "\n";
        text += indent + format(items[i]);
    }
    return text + "]";
}

}  // namespace

// There is no default case: None and a value outside the enumerators both leave the switch and
// give "none".
std::string TypeWord(ObjectType type) {
    switch (type) {
        case ObjectType::Car: return "car";
        case ObjectType::Ped: return "ped";
        case ObjectType::Boat: return "boat";
        case ObjectType::None: break;
    }
    return "none";
}

std::string ValueText(int, float value) { return NumberText(value); }

bool ShowsFileText(int field, float value) {
    if (field == kFieldX || field == kFieldY || field == kFieldZ) return true;
    return NodeFieldText(field, value) != NumberText(value);
}

std::vector<std::string> DiffLines(const NetworkDiff& diff, const PathNetwork& a, const PathNetwork& b) {
    std::vector<std::string> lines;
    for (const int g : diff.removed) lines.push_back(Side('A', g) + ": removed (" + ObjectWords(a.objects[g]) + ")");
    for (const int g : diff.added) lines.push_back(Side('B', g) + ": added (" + ObjectWords(b.objects[g]) + ")");
    for (const ObjectChange& change : diff.changed) {
        const std::string objects = Side('A', change.a) + " = " + Side('B', change.b);
        // The type line comes before the node lines. One object can give many lines: one for each
        // node removed or added, and one for each changed field of a node both hold.
        if (change.TypeChanged()) {
            lines.push_back(objects + ": type " + TypeWord(change.typeA) + " -> " + TypeWord(change.typeB));
        }
        for (const NodeChange& node : change.nodes) {
            if (node.b < 0) {
                lines.push_back(Side('A', change.a, node.a) + " = " + Side('B', change.b) + ": node removed (" +
                                NodeAt(a.objects[change.a].nodes[node.a]) + ")");
            } else if (node.a < 0) {
                lines.push_back(Side('A', change.a) + " = " + Side('B', change.b, node.b) + ": node added (" +
                                NodeAt(b.objects[change.b].nodes[node.b]) + ")");
            } else {
                const std::string nodes = Side('A', change.a, node.a) + " = " + Side('B', change.b, node.b) + ": ";
                for (const FieldChange& field : node.fields) lines.push_back(nodes + FieldChangeText(field));
            }
        }
    }
    return lines;
}

// Counts objects, not lines: a pair with ten changed fields adds one to "changed". When nothing
// differs, a's count speaks for both networks, since no object was left without a partner on
// either side.
std::string DiffSummary(const NetworkDiff& diff, const PathNetwork& a, const PathNetwork& b) {
    const auto objectsA = static_cast<long long>(WrittenObjects(a).size());
    const auto objectsB = static_cast<long long>(WrittenObjects(b).size());
    if (diff.Same()) return "the same network (" + Counted(objectsA, "object", "objects") + ")";
    const auto differing = static_cast<long long>(diff.removed.size() + diff.added.size() + diff.changed.size());
    return Counted(differing, "object differs", "objects differ") + ": " + IntText(static_cast<long long>(diff.removed.size())) +
           " removed, " + IntText(static_cast<long long>(diff.added.size())) + " added, " +
           IntText(static_cast<long long>(diff.changed.size())) + " changed (" + IntText(objectsA) + " and " +
           Counted(objectsB, "object", "objects") + ")";
}

std::string DiffJson(const NetworkDiff& diff, const PathNetwork& a, const PathNetwork& b) {
    std::string text = std::string("{\"same\": ") + (diff.Same() ? "true" : "false");
    text += ",\n\"removed\": " + JsonList(diff.removed, [&](int g) { return JsonObjectEntry(a.objects[g], g); }, "  ");
    text += ",\n\"added\": " + JsonList(diff.added, [&](int g) { return JsonObjectEntry(b.objects[g], g); }, "  ");
    text += ",\n\"changed\": " + JsonList(diff.changed, [&](const ObjectChange& change) {
        std::string entry = "{\"object\": [" + IntText(change.a) + ", " + IntText(change.b) + "]";
        if (change.TypeChanged()) {
            entry += ", \"type\": [" + IntText(static_cast<int>(change.typeA)) + ", " +
                     IntText(static_cast<int>(change.typeB)) + "]";
        }
        entry += ", \"nodes\": " + JsonList(change.nodes, [&](const NodeChange& node) {
            std::string item = "{\"node\": [" + JsonSlot(node.a) + ", " + JsonSlot(node.b) + "]";
            // A node held by one network only has null for its other slot. Its place is read from
            // the network that holds it, and it gets no "fields".
            if (node.b < 0) return item + ", \"removed\": " + JsonPlace(a.objects[change.a].nodes[node.a]) + "}";
            if (node.a < 0) return item + ", \"added\": " + JsonPlace(b.objects[change.b].nodes[node.b]) + "}";
            // "values" are numbers in editor units, null where not finite; "file" holds strings,
            // so that a script gets the written text exactly as it stands.
            item += ", \"fields\": " + JsonList(node.fields, [](const FieldChange& field) {
                return "{\"field\": " + JsonString(FieldName(field.field)) + ", \"values\": [" +
                       JsonNumber(field.a) + ", " + JsonNumber(field.b) + "], \"file\": [" +
                       JsonString(NodeFieldText(field.field, field.a)) + ", " +
                       JsonString(NodeFieldText(field.field, field.b)) + "]}";
            }, "      ");
            return item + "}";
        }, "    ");
        return entry + "}";
    }, "  ");
    return text + "}\n";
}

}  // namespace vantrel::compare
