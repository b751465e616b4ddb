/*
 * Flattens the differences between two networks into a plain list of rows. Removed objects come
 * first, then added ones, then changed ones, where a change of type stands before the rows of the
 * nodes. A row carries the numbers that locate it on each side, the texts to show and a place on
 * the map, so its readers need not go back to the networks.
 */
#include "app/diff_rows.h"

#include "model/check/check_context.h"
#include "model/compare/diff_format.h"
#include "model/compare/node_values.h"
#include "model/ipl_writer.h"

namespace vantrel {

namespace {

using check::IntText;

// The first slot that holds a node, which need not be slot 0; -1 for an object that holds none.
int FirstHeld(const PathObject& object) {
    for (int s = 0; s < PathObject::kNodeSlots; ++s) {
        if (compare::HoldsNode(object.nodes[s])) return s;
    }
    return -1;
}

std::string PlaceText(const PathNode& node) {
    return "at " + check::NumberText(node.x) + ", " + check::NumberText(node.y) + ", " + check::NumberText(node.z);
}

// "car, 5 nodes at 1, 2, 3": what a removed or added object was.
std::string ObjectText(const PathObject& object) {
    const int count = compare::NodeCount(object);
    std::string text = compare::TypeWord(object.type) + ", " + IntText(count) + (count == 1 ? " node" : " nodes");
    // An object without nodes has no place to name, so its text ends at the count: "car, 0 nodes".
    const int first = FirstHeld(object);
    if (first >= 0) text += " " + PlaceText(object.nodes[first]);
    return text;
}

// A slot of -1 stands for the whole object and takes its first held node. If there is none, the
// row keeps its default place, 0, 0.
void SetPlace(DiffRow& row, const PathObject& object, int slot) {
    if (slot < 0) slot = FirstHeld(object);
    if (slot < 0) return;
    row.x = object.nodes[slot].x;
    row.y = object.nodes[slot].y;
}

std::string Shown(int field, float value) {
    std::string text = compare::ValueText(field, value);
    // The file's spelling is added only for the values that ShowsFileText picks out; other values
    // stand alone.
    if (compare::ShowsFileText(field, value)) text += " (in the file " + NodeFieldText(field, value) + ")";
    return text;
}

}  // namespace

std::vector<DiffRow> DiffRows(const compare::NetworkDiff& diff, const PathNetwork& file, const PathNetwork& open) {
    std::vector<DiffRow> rows;
    for (const int g : diff.removed) {
        // The reference holds only until the next emplace_back, which may move the rows, so each
        // row is filled completely before another is added.
        DiffRow& row = rows.emplace_back();
        row.fileObject = g;
        row.change = "removed";
        row.fileShown = ObjectText(file.objects[g]);
        SetPlace(row, file.objects[g], -1);
    }
    // These numbers index the open network, while those of the removed objects index the file's.
    for (const int g : diff.added) {
        DiffRow& row = rows.emplace_back();
        row.openObject = g;
        row.change = "added";
        row.openShown = ObjectText(open.objects[g]);
        SetPlace(row, open.objects[g], -1);
    }
    for (const compare::ObjectChange& change : diff.changed) {
        const PathObject& a = file.objects[change.a];
        const PathObject& b = open.objects[change.b];
        if (change.TypeChanged()) {
            DiffRow& row = rows.emplace_back();
            row.fileObject = change.a;
            row.openObject = change.b;
            row.change = "type";
            // The type's number goes into the same optional floats as a field's value; field stays
            // -1 and tells the two apart.
            row.fileNumber = static_cast<float>(change.typeA);
            row.openNumber = static_cast<float>(change.typeB);
            row.fileShown = compare::TypeWord(change.typeA);
            row.openShown = compare::TypeWord(change.typeB);
            SetPlace(row, b, -1);
        }
        for (const compare::NodeChange& node : change.nodes) {
            // What the rows of one node share. Each row starts as a copy, so a node with three
            // changed fields gives three rows with the same four numbers.
            DiffRow base;
            base.fileObject = change.a;
            base.openObject = change.b;
            base.fileNode = node.a;
            base.openNode = node.b;
            // Only the file has this node, so its place comes from the file's object. The row
            // still names the open object, which a double-click tries before that place.
            if (node.b < 0) {
                DiffRow& row = rows.emplace_back(base);
                row.change = "node removed";
                row.fileShown = PlaceText(a.nodes[node.a]);
                SetPlace(row, a, node.a);
                continue;
            }
            if (node.a < 0) {
                DiffRow& row = rows.emplace_back(base);
                row.change = "node added";
                row.openShown = PlaceText(b.nodes[node.b]);
                SetPlace(row, b, node.b);
                continue;
            }
            for (const compare::FieldChange& field : node.fields) {
                DiffRow& row = rows.emplace_back(base);
                row.change = std::string(compare::FieldName(field.field));
                row.field = field.field;
                row.fileNumber = field.a;
                row.openNumber = field.b;
                // The file's spelling is kept for both sides even where the shown text leaves it
                // out.
                row.fileText = NodeFieldText(field.field, field.a);
                row.openText = NodeFieldText(field.field, field.b);
                row.fileShown = Shown(field.field, field.a);
                row.openShown = Shown(field.field, field.b);
                SetPlace(row, b, node.b);
            }
        }
    }
    return rows;
}

}  // namespace vantrel
