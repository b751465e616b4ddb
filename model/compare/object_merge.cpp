/*
 * Merges one object's base, ours and theirs node by node. Construction gives each held node an
 * identity common to the inputs, and the later steps work on identities because one node may stand
 * in different slots. Run decides which identities stay and which side supplies each field, then
 * settles the type and the slot order. Links are rewritten after that, since a link needs its
 * target's final slot. Conflicts are collected along the way together with their identities, and
 * get their result slots last. Only base may be null.
 */
#include "model/compare/object_merge.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "model/check/check_context.h"
#include "model/compare/diff_format.h"
#include "model/compare/node_values.h"
#include "model/ipl_writer.h"

namespace vantrel::compare {

namespace {

constexpr int kSlots = PathObject::kNodeSlots;
// Node identities: a base node by its slot, then the nodes ours added, then
// the nodes theirs added (unless ours added the same one).
constexpr int kOursAdded = kSlots;
constexpr int kTheirsAdded = 2 * kSlots;
// The three ranges cannot overlap: slot 3 is identity 3 for a base node, kSlots + 3 for one ours
// added and 2 * kSlots + 3 for one theirs added.
constexpr int kIds = 3 * kSlots;

// Meant for kOurs and kTheirs only; kBase would come back as kOurs.
int Other(int side) { return side == kOurs ? kTheirs : kOurs; }
int SideOf(MergeSide side) { return side == MergeSide::Ours ? kOurs : kTheirs; }

class ObjectMerge {
public:
    // Both arguments are kept by reference and must outlive this object. The tables are filled
    // with -1 before Identify, which writes only the entries of held nodes and leaves the rest to
    // mean "not here".
    ObjectMerge(const MergeObjects& in, const MergeChoices& choices) : in_(in), choices_(choices) {
        object_ = {in.base, in.ours, in.theirs};
        for (auto& ids : idOf_) ids.fill(-1);
        for (auto& slots : slotIn_) slots.fill(-1);
        Identify();
    }
    MergedObject Run();

private:
    // Also false for every identity when side is a null base, so a true result means that Node and
    // LinkTarget may be called for this side.
    bool Held(int side, int id) const { return slotIn_[id][side] >= 0; }
    // The side chosen at the conflict on node `id` (-1: the object) and `field`.
    int SideFor(int id, std::string_view field) const {
        // The key is built from the same numbers, slots and field name that AddConflict stores. If
        // the two ever differed, a choice made for a listed conflict would no longer be found
        // here.
        ConflictKey key{in_.numbers, {{-1, -1, -1}}, std::string(field)};
        if (id >= 0) key.nodes = slotIn_[id];
        return SideOf(choices_.For(key));
    }
    const PathNode& Node(int side, int id) const { return object_[side]->nodes[slotIn_[id][side]]; }
    // The node a link names, by identity; -1 when it names none.
    int LinkTarget(int side, int id) const {
        // Needs Held(side, id). Identities make links comparable across sides: ours linking to its
        // slot 4 and theirs to its slot 6 agree when both slots hold the same node.
        const int target = LinkedSlot(*object_[side], slotIn_[id][side]);
        return target < 0 ? -1 : idOf_[side][target];
    }
    bool SameField(int s1, int s2, int id, int field) const;
    bool SameNode(int s1, int s2, int id) const;
    bool KeepsBaseOrder(int side) const;
    void Identify();
    void MergeFields(int id, std::array<int, PathNode::kFieldCount>& from);
    void AddConflict(int id, std::string field, std::array<ConflictValue, 3> values, int taken);
    ConflictValue ValueOf(int side, int id, int field) const {
        return FieldValue(field, Held(side, id) ? object_[side] : nullptr, slotIn_[id][side]);
    }
    std::vector<int> Layout(const std::vector<int>& kept, const std::array<std::array<int, PathNode::kFieldCount>, kIds>& from) const;

    const MergeObjects& in_;
    const MergeChoices& choices_;
    std::array<const PathObject*, 3> object_{};
    std::array<std::array<int, kSlots>, 3> idOf_{};  // by side and slot
    // The inverse of idOf_: for a held slot s of a side, slotIn_[idOf_[side][s]][side] is s.
    std::array<std::array<int, 3>, kIds> slotIn_{};  // by identity and side
    std::vector<Conflict> conflicts_;
    // Parallel to conflicts_: the identity each conflict is about, or -1 for the object. Both grow
    // together in AddConflict, and conflicts_ must not be reordered while this is still needed.
    std::vector<int> conflictIds_;
};

// Ours is numbered before theirs, because a node theirs added may take over the identity of one
// ours added. The pairs must have been made with base as a (ours as a in oursTheirs), since
// aSlotOf is read by the other side's slot.
void ObjectMerge::Identify() {
    const auto held = [](const PathObject* object, int slot) { return object && HoldsNode(object->nodes[slot]); };
    for (int s = 0; s < kSlots; ++s) {
        if (held(in_.base, s)) idOf_[kBase][s] = s;
        if (held(in_.ours, s)) {
            const int b = in_.base ? in_.baseOurs.aSlotOf[s] : -1;
            idOf_[kOurs][s] = b >= 0 ? b : kOursAdded + s;
        }
    }
    std::array<bool, kSlots> oursAddedTaken{};
    for (int t = 0; t < kSlots; ++t) {
        if (!held(in_.theirs, t)) continue;
        if (!in_.base) {
            const int o = in_.oursTheirs.aSlotOf[t];
            idOf_[kTheirs][t] = o >= 0 ? kOursAdded + o : kTheirsAdded + t;
            continue;
        }
        const int b = in_.baseTheirs.aSlotOf[t];
        if (b >= 0) {
            idOf_[kTheirs][t] = b;
            continue;
        }
        // A node both sides added at one place is one node.
        int same = -1;
        double nearest = 0;
        for (int o = 0; o < kSlots; ++o) {
            // Passes only nodes ours added: an empty slot has -1 here and a node paired with the
            // base has an identity below kSlots. Skipping the taken ones keeps two nodes of theirs
            // from sharing one identity.
            if (idOf_[kOurs][o] != kOursAdded + o || oursAddedTaken[o]) continue;
            if (!SamePlace(in_.ours->nodes[o], in_.theirs->nodes[t])) continue;
            const double distance = DistanceSquared(in_.ours->nodes[o], in_.theirs->nodes[t]);
            // Of several within reach the nearest wins, and the lower slot on a tie: with ours'
            // slots 5 and 7 at distances 0.05 and 0.02, slot 7 is taken.
            if (same < 0 || distance < nearest) {
                same = o;
                nearest = distance;
            }
        }
        if (same >= 0) oursAddedTaken[same] = true;
        idOf_[kTheirs][t] = same >= 0 ? kOursAdded + same : kTheirsAdded + t;
    }
    for (int side = 0; side < 3; ++side) {
        for (int s = 0; s < kSlots; ++s) {
            if (idOf_[side][s] >= 0) slotIn_[idOf_[side][s]][side] = s;
        }
    }
}

// Needs the node held on both sides. A link is compared by the node it reaches, so a mere change
// of slots is no difference; a link that reaches a node never equals one that reaches none.
bool ObjectMerge::SameField(int s1, int s2, int id, int field) const {
    if (field == kFieldNextNode) {
        const int t1 = LinkTarget(s1, id);
        const int t2 = LinkTarget(s2, id);
        if (t1 >= 0 || t2 >= 0) return t1 == t2;
    }
    return SameWritten(field, Node(s1, id).field(field), Node(s2, id).field(field));
}

bool ObjectMerge::SameNode(int s1, int s2, int id) const {
    for (int f = 0; f < PathNode::kFieldCount; ++f) {
        if (!SameField(s1, s2, id, f)) return false;
    }
    return true;
}

// Looks only at base nodes the side still holds; added and removed nodes do not count. Base slots
// 0, 1, 2 now standing at 0, 2, 1 fail at the third, as 1 is less than 2.
bool ObjectMerge::KeepsBaseOrder(int side) const {
    if (!in_.base) return true;
    int last = -1;
    for (int b = 0; b < kSlots; ++b) {
        const int s = slotIn_[b][side];
        if (slotIn_[b][kBase] < 0 || s < 0) continue;
        if (s < last) return false;
        last = s;
    }
    return true;
}

void ObjectMerge::AddConflict(int id, std::string field, std::array<ConflictValue, 3> values, int taken) {
    Conflict conflict;
    conflict.objects = in_.numbers;
    for (int side = 0; side < 3; ++side) conflict.nodes[side] = id >= 0 ? slotIn_[id][side] : -1;
    conflict.field = std::move(field);
    conflict.values = std::move(values);
    conflict.taken = taken == kTheirs ? MergeSide::Theirs : MergeSide::Ours;
    conflicts_.push_back(std::move(conflict));
    conflictIds_.push_back(id);
}

// Needs the node held by both ours and theirs. For a base value of 10, ours 10 and theirs 12 give
// theirs, ours 11 and theirs 10 give ours, and 11 against 12 is a conflict. Without a base node,
// any difference between the two is a conflict.
void ObjectMerge::MergeFields(int id, std::array<int, PathNode::kFieldCount>& from) {
    const bool base = Held(kBase, id);
    for (int f = 0; f < PathNode::kFieldCount; ++f) {
        if (base && SameField(kOurs, kBase, id, f)) {
            from[f] = kTheirs;
        } else if ((base && SameField(kTheirs, kBase, id, f)) || SameField(kOurs, kTheirs, id, f)) {
            from[f] = kOurs;
        } else {
            from[f] = SideFor(id, FieldName(f));
            AddConflict(id, std::string(FieldName(f)),
                        {ValueOf(kBase, id, f), ValueOf(kOurs, id, f), ValueOf(kTheirs, id, f)}, from[f]);
        }
    }
}

// True when no inner node follows an end node; empty slots and nodes of other kinds are passed
// over.
bool Canonical(const PathObject& object) {
    bool endSeen = false;
    for (const PathNode& node : object.nodes) {
        if (!HoldsNode(node)) continue;
        if (check::IsEndKind(node.kind)) endSeen = true;
        if (check::IsInnerKind(node.kind) && endSeen) return false;
    }
    return true;
}

std::vector<int> ObjectMerge::Layout(const std::vector<int>& kept,
                                     const std::array<std::array<int, PathNode::kFieldCount>, kIds>& from) const {
    std::array<bool, kIds> keeps{};
    for (const int id : kept) keeps[id] = true;
    // The side that reordered the base's nodes gives the order; ours, if both or neither did.
    const int frame = KeepsBaseOrder(kOurs) || !KeepsBaseOrder(kTheirs) ? kOurs : kTheirs;
    std::vector<int> order;
    for (int s = 0; s < kSlots; ++s) {
        const int id = idOf_[frame][s];
        if (id >= 0 && keeps[id]) order.push_back(id);
    }
    // The other side's nodes go after the node they follow there.
    std::size_t next = 0;
    // If the frame gives A B C and the other side holds A X Y C, A sets next to 1, X goes in at 1
    // and Y at 2, giving A X Y B C. Nodes ahead of any common node go to the front.
    for (int s = 0; s < kSlots; ++s) {
        const int id = idOf_[Other(frame)][s];
        if (id < 0 || !keeps[id]) continue;
        const auto found = std::find(order.begin(), order.end(), id);
        if (found != order.end()) {
            next = static_cast<std::size_t>(found - order.begin()) + 1;
        } else {
            order.insert(order.begin() + static_cast<std::ptrdiff_t>(next), id);
            ++next;
        }
    }
    // Inner nodes before end nodes, where every input had them so.
    const bool inputsCanonical = (!in_.base || Canonical(*in_.base)) && Canonical(*in_.ours) && Canonical(*in_.theirs);
    if (inputsCanonical) {
        // The kind is read from the side that supplies it, since a merge may change it. Being
        // stable, the partition leaves the order within each group as laid out above.
        std::stable_partition(order.begin(), order.end(), [&](int id) {
            return check::IsInnerKind(Node(from[id][kFieldKind], id).kind);
        });
    }
    return order;
}

MergedObject ObjectMerge::Run() {
    MergedObject merged;
    // Filled in for kept identities only; the zeros elsewhere read as kBase and mean nothing.
    std::array<std::array<int, PathNode::kFieldCount>, kIds> from{};
    std::vector<int> kept;
    const auto keepWhole = [&](int id, int side) {
        from[id].fill(side);
        kept.push_back(id);
    };
    for (int id = 0; id < kIds; ++id) {
        const bool b = Held(kBase, id);
        const bool o = Held(kOurs, id);
        const bool t = Held(kTheirs, id);
        if (o && t) {
            MergeFields(id, from[id]);
            kept.push_back(id);
        } else if (b && (o || t)) {
            // One side removed the node: fine unless the other changed it.
            const int holder = o ? kOurs : kTheirs;
            // An unchanged node goes without a conflict. Links still pointing at it are dealt with
            // once the slots are known.
            if (SameNode(holder, kBase, id)) continue;
            const int side = SideFor(id, "node");
            std::array<ConflictValue, 3> values;
            values[kBase] = {"present", ""};
            values[holder] = {"changed", ""};
            values[Other(holder)] = {"removed", ""};
            AddConflict(id, "node", values, side);
            if (side == holder) keepWhole(id, holder);
        } else if (!b && (o || t)) {
            const int holder = o ? kOurs : kTheirs;
            if (in_.base) {
                // With a base, a node only one side holds was added there, so it is taken without
                // a conflict.
                keepWhole(id, holder);
                continue;
            }
            // Without a base nobody can tell whether one side added the
            // node or the other removed it.
            std::array<ConflictValue, 3> values;
            values[kBase] = {"none", ""};
            values[holder] = {"present", ""};
            values[Other(holder)] = {"none", ""};
            const int side = SideFor(id, "node");
            AddConflict(id, "node", values, side);
            if (side == holder) keepWhole(id, holder);
        }
    }

    const auto typeValue = [&](int side) { return TypeValue(object_[side]); };
    const ObjectType baseType = in_.base ? in_.base->type : in_.ours->type;
    ObjectType type = in_.ours->type;
    if (in_.ours->type == baseType) {
        type = in_.theirs->type;
    } else if (in_.theirs->type != baseType && in_.theirs->type != in_.ours->type) {
        const int side = SideFor(-1, "type");
        type = object_[side]->type;
        AddConflict(-1, "type", {typeValue(kBase), typeValue(kOurs), typeValue(kTheirs)}, side);
    }

    // Can happen though each input fits: from a base of kSlots - 1 nodes, two different additions
    // make kSlots + 1. The chosen object is copied whole, links included, and this one conflict
    // replaces those gathered so far, as no field was merged.
    if (static_cast<int>(kept.size()) > kSlots) {
        // More nodes than an object holds: one side's object as it is.
        const int side = SideFor(-1, "nodes");
        merged.object = *object_[side];
        Conflict conflict;
        conflict.objects = in_.numbers;
        conflict.field = "nodes";
        for (int side = 0; side < 3; ++side) {
            conflict.values[side] = {object_[side] ? check::IntText(NodeCount(*object_[side])) : "none", ""};
        }
        conflict.taken = side == kTheirs ? MergeSide::Theirs : MergeSide::Ours;
        merged.conflicts.push_back(std::move(conflict));
        return merged;
    }

    const std::vector<int> order = Layout(kept, from);
    // Stays -1 for identities that were dropped, which is how a link to a removed node is noticed
    // below.
    std::array<int, kIds> slotOf;
    slotOf.fill(-1);
    for (std::size_t p = 0; p < order.size(); ++p) slotOf[order[p]] = static_cast<int>(p);

    merged.object.type = type;
    for (std::size_t p = 0; p < order.size(); ++p) {
        const int id = order[p];
        PathNode& node = merged.object.nodes[p];
        // Each field may come from a different side. The nextNode copied here is still a slot
        // number of its own side, and is translated below if it names a node.
        for (int f = 0; f < PathNode::kFieldCount; ++f) node.field(f) = Node(from[id][f], id).field(f);
        const int linkSide = from[id][kFieldNextNode];
        const int target = LinkTarget(linkSide, id);
        if (target < 0) continue;  // the written value, as it was
        if (slotOf[target] >= 0) {
            node.nextNode = static_cast<float>(slotOf[target]);
            continue;
        }
        // The node it links to is gone: the link of a side whose target
        // stayed, else a root; either way both sides must look at it.
        node.nextNode = -1;
        const int chosen = SideFor(id, "nextNode");
        // The chosen side's link is tried first, then the other's, then the base's. If ours links
        // to a node theirs removed, while theirs links to one that stayed, theirs' link is used
        // even when ours is chosen.
        for (const int side : {chosen, Other(chosen), static_cast<int>(kBase)}) {
            if (!Held(side, id)) continue;
            const int other = LinkTarget(side, id);
            if (other >= 0 && slotOf[other] >= 0) {
                node.nextNode = static_cast<float>(slotOf[other]);
                break;
            }
        }
        // MergeFields may have listed this link already; a second entry would carry the same key.
        const bool listed = [&] {
            for (std::size_t c = 0; c < conflicts_.size(); ++c) {
                if (conflictIds_[c] == id && conflicts_[c].field == "nextNode") return true;
            }
            return false;
        }();
        if (!listed) {
            AddConflict(id, "nextNode", {ValueOf(kBase, id, kFieldNextNode), ValueOf(kOurs, id, kFieldNextNode),
                                         ValueOf(kTheirs, id, kFieldNextNode)},
                        chosen);
        }
    }
    // Slots are final only now. This has to run before the sort, which moves conflicts_ but not
    // conflictIds_. A conflict on a dropped node gets -1, like one on the object.
    for (std::size_t c = 0; c < conflicts_.size(); ++c) {
        const int id = conflictIds_[c];
        conflicts_[c].node = id >= 0 ? slotOf[id] : -1;
    }
    // Puts the -1 entries first; a stable sort keeps conflicts of one node in the order they were
    // found.
    std::stable_sort(conflicts_.begin(), conflicts_.end(),
                     [](const Conflict& x, const Conflict& y) { return x.node < y.node; });
    merged.conflicts = std::move(conflicts_);
    return merged;
}

}  // namespace

ConflictValue FieldValue(int field, const PathObject* object, int slot) {
    // An input without the node shows as "none" with empty file text, which tells it apart from a
    // node that holds a value.
    if (!object || slot < 0) return {"none", ""};
    const float value = object->nodes[slot].field(field);
    return {ValueText(field, value), NodeFieldText(field, value)};
}

ConflictValue TypeValue(const PathObject* object) {
    if (!object) return {"none", ""};
    // The header's first character.
    return {TypeWord(object->type), check::IntText(static_cast<int>(object->type))};
}

// With a base, the node pairs read are baseOurs and baseTheirs; without one, oursTheirs. Each call
// builds a new ObjectMerge, as Run moves its conflicts out and cannot be repeated.
MergedObject MergeObject(const MergeObjects& inputs, const MergeChoices& choices) {
    return ObjectMerge(inputs, choices).Run();
}

}  // namespace vantrel::compare
