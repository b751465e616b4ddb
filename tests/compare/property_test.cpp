// Properties on random networks: reordering objects changes nothing; two
// sides' changes to different things merge into what making all of them
// gives; changes that collide are each reported once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "model/check/network_check.h"
#include "model/compare/diff_format.h"
#include "model/compare/merge_writer.h"
#include "model/compare/network_diff.h"
#include "model/compare/network_merge.h"
#include "model/compare/node_values.h"
#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "tests/compare/random_network.h"

namespace vantrel::test {
namespace {

using namespace vantrel::compare;

// Gives the differences as text, empty when there are none, so a failed comparison with "" prints
// the lines that differ.
std::string DiffText(const PathNetwork& a, const PathNetwork& b) {
    std::string text;
    for (const std::string& line : DiffLines(DiffNetworks(a, b), a, b)) text += line + "\n";
    return text;
}

TEST(ComparePropertyTest, AReorderedNetworkIsTheSame) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SplitMix64 random(seed);
        const auto net = RandomNetwork(random, 5 + random.below(80));
        auto other = CopyOf(*net);
        // Only the order changes here: the shuffle moves whole objects, so node slots and links
        // inside them stay valid.
        ShuffleObjects(*other, random);
        // Some objects also with their nodes in other slots, links kept.
        for (int g = 1; g <= other->objectCount; ++g) {
            if (random.oneIn(4)) {
                PathObject& object = other->objects[g];
                // Swaps the first and last held slot, which also breaks the order of inner nodes
                // before ends. A road has at least two nodes, so the two slots differ.
                std::swap(object.nodes[0], object.nodes[HeldNodes(object) - 1]);
                const float first = 0, last = static_cast<float>(HeldNodes(object) - 1);
                for (PathNode& node : object.nodes) {
                    if (node.kind == 0) continue;
                    // Links follow the swapped nodes: with five held nodes, a link to 0 becomes 4
                    // and a link to 4 becomes 0. Without the else, a link just turned into 4 would
                    // be turned back to 0.
                    if (node.nextNode == first) node.nextNode = last;
                    else if (node.nextNode == last) node.nextNode = first;
                }
            }
        }
        // Compared in both directions, since the matching starts from a different side each time.
        EXPECT_EQ(DiffText(*net, *other), "") << "seed " << seed;
        EXPECT_EQ(DiffText(*other, *net), "") << "seed " << seed;
    }
}

// One change to the base, made on one side; `Apply` makes it on any copy
// that still numbers objects as the base does.
struct Change {
    // The order of these names is the order in which ApplyAll carries changes out. Extend and Cut
    // renumber node slots, so Field and Move must stay before them.
    enum Kind { Field, Move, Type, Extend, Cut, Remove, Add } kind;
    int object = 0;
    // A slot as the base numbers it. Extend reads it as the end to grow from, Cut as the leaf to
    // take away.
    int node = 0;
    int field = 0;
    // Depends on the kind: the new value for Field, the distance added to y for Move, the number
    // of the new type for Type.
    float value = 0;
    PathObject added{};
    // Extend starts its own generator from this seed, so the same node is added on a side's copy
    // and on the expected network, whatever else has drawn random numbers.
    std::uint64_t seed = 0;
};

Change Make(Change::Kind kind, int object, int node = 0, int field = 0, float value = 0, std::uint64_t seed = 0) {
    Change change{kind};
    change.object = object;
    change.node = node;
    change.field = field;
    change.value = value;
    change.seed = seed;
    return change;
}

// Field changes first and objects removed last, so that every change
// finds its object and node where the base had them.
void ApplyAll(PathNetwork& net, std::vector<Change> changes) {
    // The sort is stable, so several additions keep their order. It works on the function's own
    // copy of the list, and the caller's order stays as it was.
    std::stable_sort(changes.begin(), changes.end(), [](const Change& x, const Change& y) { return x.kind < y.kind; });
    std::vector<int> removed;
    for (const Change& c : changes) {
        PathObject& object = net.objects[c.object];
        switch (c.kind) {
            case Change::Field: object.nodes[c.node].field(c.field) = c.value; break;
            case Change::Move: object.nodes[c.node].y += c.value; break;
            case Change::Type: object.type = static_cast<ObjectType>(static_cast<int>(c.value)); break;
            case Change::Extend: {
                SplitMix64 random(c.seed);
                ExtendRoad(object, c.node, random);
                break;
            }
            case Change::Cut: RemoveLeaf(object, c.node); break;
            // Only noted here, because removing at once would shift the numbers that later changes
            // still use.
            case Change::Remove: removed.push_back(c.object); break;
            case Change::Add: AppendObject(net, c.added); break;
        }
    }
    // Highest number first: RemoveObject moves later objects down, so removing 2 before 5 would
    // leave the old object 5 at number 4. Sorting through reverse iterators gives this descending
    // order.
    std::sort(removed.rbegin(), removed.rend());
    for (const int g : removed) RemoveObject(net, g);
}

// Changes to different things: each object gets at most one change that
// adds or removes nodes or the object, and field changes touch other nodes.
std::vector<Change> DisjointChanges(const PathNetwork& base, SplitMix64& random) {
    std::vector<Change> changes;
    for (int g = 1; g <= base.objectCount; ++g) {
        const PathObject& object = base.objects[g];
        const int held = HeldNodes(object);
        // Slots that later field changes must leave alone, because an extension or a cut depends
        // on them.
        std::set<int> touched;
        // One roll in twelve each for removing, changing the type, extending and cutting.
        // Otherwise the object gets at most a move and field changes.
        const int roll = random.below(12);
        if (roll == 0) {
            changes.push_back(Make(Change::Remove, g));
            continue;
        }
        if (roll == 1) {
            const ObjectType other = object.type == ObjectType::Ped ? ObjectType::Car : ObjectType::Ped;
            changes.push_back(Make(Change::Type, g, 0, 0, static_cast<float>(static_cast<int>(other))));
        } else if (roll == 2 && held < 12) {
            const std::vector<int> leaves = Leaves(object);
            if (!leaves.empty()) {
                const int end = leaves[random.below(static_cast<int>(leaves.size()))];
                changes.push_back(Make(Change::Extend, g, end, 0, 0, random.next()));
                // ExtendRoad copies the end's values into the new node. If one side changed z from
                // 7 to 9 and the other extended there, the expected new node would have 9 but the
                // merged one 7.
                touched.insert(end);
            }
        } else if (roll == 3 && held > 3) {
            const std::vector<int> leaves = Leaves(object);
            // No check for an empty list is needed: each road grows from one root, so the node
            // placed last has nothing linking to it.
            const int leaf = leaves[random.below(static_cast<int>(leaves.size()))];
            changes.push_back(Make(Change::Cut, g, leaf));
            // A field change on the leaf would collide with its removal. The parent loses a link
            // and may turn from an inner node into an end.
            touched = {leaf, ParentOf(object, leaf)};
        }
        // Field changes, each on its own node; a node moves only in objects
        // big enough to be known by their other nodes, one node each.
        bool moved = false;
        for (int n = 0; n < held; ++n) {
            if (touched.count(n) || !random.oneIn(4)) continue;
            // With `touched` empty, a move never shares an object with an extension or a cut,
            // which already alter its set of nodes.
            if (held >= 4 && !moved && touched.empty() && random.oneIn(3)) {
                changes.push_back(Make(Change::Move, g, n, kFieldY, static_cast<float>(3 + random.below(5))));
                moved = true;
                continue;
            }
            // x, y and nextNode are left out, so these changes alter neither the place of a node
            // nor the shape of a road.
            const int fields[] = {kFieldUnknown, kFieldZ, kFieldWideness, kFieldFlag1, kFieldFlag3, kFieldFlag4, kFieldFlag5};
            const int field = random.pick(fields);
            // Adding 1 to 3 to the base value makes this a real change each time.
            changes.push_back(Make(Change::Field, g, n, field, object.nodes[n].field(field) + 1 + random.below(3)));
        }
    }
    for (int i = random.below(4); i > 0; --i) {
        Change add = Make(Change::Add, 0);
        // Two to twelve nodes, the full range a road can hold. The change names object 0, as
        // ApplyAll appends the road without looking an object up.
        add.added = RandomRoad(random, 2 + random.below(11), random.between(-1500, 1500), random.between(-1500, 1500));
        changes.push_back(add);
    }
    return changes;
}

TEST(ComparePropertyTest, DisjointChangesMergeIntoAllOfThem) {
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        SplitMix64 random(seed * 7919);
        const auto base = RandomNetwork(random, 5 + random.below(60));
        const std::vector<Change> changes = DisjointChanges(*base, random);
        std::vector<Change> oursChanges, theirsChanges;
        // Each change goes to one side by a coin toss, so a type change and a field change of one
        // object can land on different sides.
        for (const Change& change : changes) (random.oneIn(2) ? oursChanges : theirsChanges).push_back(change);

        auto ours = CopyOf(*base);
        ApplyAll(*ours, oursChanges);
        // Shuffled only after the changes are applied, since those name objects by their base
        // numbers.
        ShuffleObjects(*ours, random);
        auto theirs = CopyOf(*base);
        ApplyAll(*theirs, theirsChanges);
        ShuffleObjects(*theirs, random);
        auto expected = CopyOf(*base);
        // All changes at once and no shuffle: the comparison below goes by content, so the order
        // of objects doesn't matter.
        ApplyAll(*expected, changes);

        for (const MergeSide prefer : {MergeSide::Ours, MergeSide::Theirs}) {
            const MergeResult merged = MergeNetworks(*base, *ours, *theirs, prefer);
            // The message reads the first conflict, which exists whenever it is built, because
            // gtest evaluates the streamed part only on failure.
            EXPECT_TRUE(merged.conflicts.empty()) << "seed " << seed << ": " << merged.conflicts.size()
                                                  << " conflicts, first on " << merged.conflicts.front().field;
            ASSERT_TRUE(merged.Fits());
            EXPECT_EQ(DiffText(*expected, *merged.network), "") << "seed " << seed;
        }
        // The sides swapped give the same network.
        const MergeResult swapped = MergeNetworks(*base, *theirs, *ours, MergeSide::Ours);
        EXPECT_EQ(DiffText(*expected, *swapped.network), "") << "seed " << seed << ", sides swapped";
    }
}

// diff B A says what diff A B says, mirrored, also where the greedy
// matching has ties to break: copies of objects, one with a node moved, one
// with a value changed, objects piled on one place.
TEST(ComparePropertyTest, DiffIsSymmetric) {
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        SplitMix64 random(seed * 6151);
        auto a = RandomNetwork(random, 3 + random.below(30));
        for (int copies = random.below(6); copies > 0 && a->objectCount < 60; --copies) {
            AppendObject(*a, a->objects[1 + random.below(a->objectCount)]);
        }
        if (random.oneIn(3)) {
            PathObject pile = RandomRoad(random, 12, 0, 0);
            for (int n = 0; n < 11; ++n) pile.nodes[n].x = pile.nodes[n].y = 0;
            for (int k = random.below(30); k > 0; --k) {
                pile.nodes[11].x = static_cast<float>(random.below(40));
                AppendObject(*a, pile);
            }
        }
        auto b = CopyOf(*a);
        ApplyAll(*b, DisjointChanges(*a, random));
        for (int g = 1; g <= b->objectCount; ++g) {
            PathObject& object = b->objects[g];
            if (random.oneIn(5)) object.nodes[random.below(HeldNodes(object))].x += static_cast<float>(random.below(3)) / 16;
        }
        ShuffleObjects(*b, random);
        const NetworkDiff forward = DiffNetworks(*a, *b);
        const NetworkDiff backward = DiffNetworks(*b, *a);
        EXPECT_TRUE(backward == Mirrored(forward)) << "seed " << seed << "\n" << DiffText(*a, *b) << "--\n" << DiffText(*b, *a);
    }
}

TEST(ComparePropertyTest, CollidingChangesAreEachReportedOnce) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SplitMix64 random(seed * 104729);
        const auto base = RandomNetwork(random, 5 + random.below(40));
        auto ours = CopyOf(*base);
        auto theirs = CopyOf(*base);
        // Collisions on distinct (object, node, field), each side its own value.
        struct Target {
            int object, node, field;
            bool operator<(const Target& o) const {
                return std::tie(object, node, field) < std::tie(o.object, o.node, o.field);
            }
        };
        // A target drawn twice is kept once, so there may be fewer targets than draws. The number
        // of conflicts is therefore checked against the size of this set.
        std::set<Target> targets;
        const int fields[] = {kFieldUnknown, kFieldZ, kFieldWideness, kFieldFlag1, kFieldFlag2, kFieldFlag5};
        for (int i = 1 + random.below(8); i > 0; --i) {
            const int g = 1 + random.below(base->objectCount);
            targets.insert({g, random.below(HeldNodes(base->objects[g])), random.pick(fields)});
        }
        for (const Target& t : targets) {
            const float was = base->objects[t.object].nodes[t.node].field(t.field);
            // With base at 5 the sides hold 6 and 7: both differ from base and from each other, so
            // neither can be taken without a conflict.
            ours->objects[t.object].nodes[t.node].field(t.field) = was + 1;
            theirs->objects[t.object].nodes[t.node].field(t.field) = was + 2;
        }
        ShuffleObjects(*ours, random);
        ShuffleObjects(*theirs, random);

        for (const MergeSide prefer : {MergeSide::Ours, MergeSide::Theirs}) {
            const MergeResult merged = MergeNetworks(*base, *ours, *theirs, prefer);
            ASSERT_EQ(merged.conflicts.size(), targets.size()) << "seed " << seed;
            std::set<Target> named;
            for (const Conflict& c : merged.conflicts) {
                // A conflict gives its field as text, so the name is looked up to get back the
                // number that the targets use.
                const int field = static_cast<int>(std::find_if(fields, std::end(fields), [&](int f) {
                                                       return FieldName(f) == c.field;
                                                   }) - fields);
                // A name that isn't in the list gives index 6, and the test stops here before
                // reading past the end of `fields`.
                ASSERT_LT(field, 6) << c.field;
                // Targets use base numbers, so the base's object and node are read from the
                // conflict, not those of the shuffled sides.
                const Target t{c.objects[0], c.nodes[0], fields[field]};
                EXPECT_TRUE(targets.count(t)) << "seed " << seed << ": object " << t.object << " node " << t.node;
                named.insert(t);
                const float was = base->objects[t.object].nodes[t.node].field(t.field);
                EXPECT_EQ(c.values[kBase].text, ValueText(t.field, was));
                EXPECT_EQ(c.values[kOurs].text, ValueText(t.field, was + 1));
                EXPECT_EQ(c.values[kTheirs].text, ValueText(t.field, was + 2));
                EXPECT_EQ(c.taken, prefer);
                // The result holds the value taken.
                const float kept = merged.network->objects[c.object].nodes[c.node].field(t.field);
                // c.object and c.node number the result, whose order can differ from the base's
                // after the shuffles.
                EXPECT_EQ(kept, was + (prefer == MergeSide::Ours ? 1 : 2));
            }
            // The same target reported twice would leave this set smaller than the list. With the
            // equal counts above, each target has exactly one conflict.
            EXPECT_EQ(named.size(), targets.size()) << "seed " << seed;
        }
    }
}

bool HasErrors(const PathNetwork& net) {
    for (const check::Finding& finding : check::CheckNetwork(net)) {
        if (finding.severity == check::Severity::Error && !finding.code.starts_with("total-")) return true;
    }
    return false;
}

// One side's edits, each of which alone keeps a network free of errors but
// which may clash with the other side's: new roads from end nodes, roads
// extended and cut, nodes moved, values changed.
void EditSide(PathNetwork& net, SplitMix64& random) {
    const int objects = net.objectCount;
    for (int k = 1 + random.below(6); k > 0; --k) {
        PathObject& object = net.objects[1 + random.below(objects)];
        const int held = HeldNodes(object);
        const std::vector<int> leaves = Leaves(object);
        switch (random.below(5)) {
            case 0: {
                if (leaves.empty()) break;
                const PathNode& end = object.nodes[leaves[random.below(static_cast<int>(leaves.size()))]];
                PathObject road = RandomRoad(random, 2 + random.below(5), end.x, end.y);
                road.type = object.type;
                AppendObject(net, road);
                break;
            }
            case 1:
                if (held < 12 && !leaves.empty()) ExtendRoad(object, leaves[random.below(static_cast<int>(leaves.size()))], random);
                break;
            case 2:
                if (held > 3 && !leaves.empty()) RemoveLeaf(object, leaves[random.below(static_cast<int>(leaves.size()))]);
                break;
            case 3: object.nodes[random.below(held)].y += static_cast<float>(1 + random.below(4)); break;
            default: object.nodes[random.below(held)].wideness = static_cast<float>(random.below(4)); break;
        }
    }
}

// For random BASE, OURS and THEIRS without errors, a merge that has nothing
// to say (it would exit 0) gives a network without errors; with a base and
// without one (git's add/add), each side taken.
TEST(ComparePropertyTest, AMergeWithoutConflictsMakesNoNewErrors) {
    int tried = 0;
    int clean = 0;
    int listedErrors = 0;
    const auto empty = std::make_unique<PathNetwork>();
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        SplitMix64 random(seed * 2654435761u);
        const auto base = RandomNetwork(random, 4 + random.below(25));
        auto ours = CopyOf(*base);
        EditSide(*ours, random);
        ShuffleObjects(*ours, random);
        auto theirs = CopyOf(*base);
        EditSide(*theirs, random);
        ShuffleObjects(*theirs, random);
        if (HasErrors(*base) || HasErrors(*ours) || HasErrors(*theirs)) continue;
        ++tried;
        for (const PathNetwork* from : {base.get(), empty.get()}) {
            for (const MergeSide prefer : {MergeSide::Ours, MergeSide::Theirs}) {
                const MergeResult merged = MergeNetworks(*from, *ours, *theirs, prefer);
                ASSERT_TRUE(merged.Fits());
                for (const Conflict& c : merged.conflicts) listedErrors += !c.error.empty();
                if (!merged.conflicts.empty() || !LimitFindings(*merged.network).empty()) continue;
                ++clean;
                EXPECT_FALSE(HasErrors(*merged.network)) << "seed " << seed << (from == empty.get() ? ", no base" : "");
            }
        }
    }
    // The cases reach both ways out.
    EXPECT_GT(tried, 50);
    EXPECT_GT(clean, 20);
    EXPECT_GT(listedErrors, 5);
}

// Ours' file as a modder's may be: Export's lines, another section and
// comments before the path section, comments and blank lines between
// objects, LF line ends in places.
std::string OursText(const PathNetwork& net, SplitMix64& random) {
    const std::string exported = WritePathFile(net, nullptr);
    std::string text = "# ours\ninst\n1, thing, 0, 0, 0\nend\n";
    std::size_t at = exported.find("path\r\n");
    text += "path\n";
    at += 6;
    for (int line = 0; at < exported.size(); ++line) {
        const std::size_t end = exported.find('\n', at) + 1;
        if (line % 13 == 0 && random.oneIn(3)) text += random.oneIn(2) ? "# a road\n" : "\r\n";
        text += exported.substr(at, end - at);
        at = end;
    }
    return text;
}

std::unique_ptr<PathNetwork> ReadBack(const std::string& text) {
    auto net = std::make_unique<PathNetwork>();
    ReadPathSection(text, *net, ReadRules::Load, nullptr);
    return net;
}

// Merged over ours' own file, the result reads back as the merged network,
// object by object in its order; a merge that changes nothing leaves the
// file as it was.
TEST(ComparePropertyTest, AMergeWrittenOverOursReadsBackAsTheMerge) {
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        SplitMix64 random(seed * 40503);
        const auto base = RandomNetwork(random, 4 + random.below(40));
        auto ours = CopyOf(*base);
        auto theirs = CopyOf(*base);
        std::vector<Change> oursChanges, theirsChanges;
        for (const Change& change : DisjointChanges(*base, random)) (random.oneIn(2) ? oursChanges : theirsChanges).push_back(change);
        ApplyAll(*ours, oursChanges);
        ApplyAll(*theirs, theirsChanges);
        EditSide(*theirs, random);
        ShuffleObjects(*theirs, random);
        const std::string oursText = OursText(*ours, random);
        const auto oursRead = ReadBack(oursText);
        ASSERT_EQ(WritePathFile(*oursRead, nullptr), WritePathFile(*ours, nullptr)) << "seed " << seed;
        for (const MergeSide prefer : {MergeSide::Ours, MergeSide::Theirs}) {
            const MergeResult merged = MergeNetworks(*base, *oursRead, *theirs, prefer);
            ASSERT_TRUE(merged.Fits());
            const std::string text = MergedFileText(oursText, *oursRead, merged);
            EXPECT_EQ(WritePathFile(*ReadBack(text), nullptr), WritePathFile(*merged.network, nullptr)) << "seed " << seed;
            EXPECT_EQ(text.substr(0, 34), oursText.substr(0, 34)) << "seed " << seed;
        }
        const MergeResult unchanged = MergeNetworks(*base, *oursRead, *base, MergeSide::Ours);
        EXPECT_EQ(MergedFileText(oursText, *oursRead, unchanged), oursText) << "seed " << seed;
    }
}

}  // namespace
}  // namespace vantrel::test
