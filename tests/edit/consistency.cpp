/*
 * Checks a network against the editing rules and reports each breach as a line of text, so an
 * empty list means consistent. The network check gathers the findings of each counted object, then
 * looks for leftovers above the count, then tests the selection. Cycles are not findings: the tree
 * test stands apart, and callers ask for it separately.
 */
#include "tests/edit/consistency.h"

#include <algorithm>

#include "edit/path_editor.h"

namespace vantrel::test {

namespace {

// A link of -1 is not blank: an unused slot must hold 0 in each field, nextNode included.
bool SlotIsBlank(const PathNode& node) {
    for (int f = 0; f < PathNode::kFieldCount; ++f) {
        if (node.field(f) != 0.0f) return false;
    }
    return true;
}

std::string Where(int g, int n) {
    return "object " + std::to_string(g) + " node " + std::to_string(n) + ": ";
}

}  // namespace

// Counts hops instead of marking visited slots. A path without a repeat makes fewer hops than
// there are slots, so going over kNodeSlots proves a cycle: 0 to 1 and back to 0 runs until the
// limit and gives false. Whether a link lands on an empty slot is left to CheckObject.
bool LinksFormTrees(const PathObject& object) {
    for (const PathNode& start : object.nodes) {
        if (start.kind == 0.0f) continue;
        const PathNode* cur = &start;
        int steps = 0;
        while (cur->nextNode != -1.0f) {
            const int next = LinkIndex(cur->nextNode);
            if (next < 0 || ++steps > PathObject::kNodeSlots) return false;
            cur = &object.nodes[next];
        }
    }
    return true;
}

std::vector<std::string> CheckObject(const PathNetwork& net, int g) {
    std::vector<std::string> findings;
    const PathObject& object = net.objects[g];
    bool seenEmpty = false;
    bool seenEnd = false;
    for (int n = 0; n < PathObject::kNodeSlots; ++n) {
        const PathNode& node = object.nodes[n];
        if (node.kind == 0.0f) {
            seenEmpty = true;
            continue;
        }
        if (seenEmpty) findings.push_back(Where(g, n) + "live node after an empty slot");
        if (node.kind != 1.0f && node.kind != 2.0f) {
            findings.push_back(Where(g, n) + "kind " + std::to_string(node.kind));
            // With an unknown kind the order and end-node tests mean nothing, so the node gets
            // this one finding.
            continue;
        }
        if (node.kind == 1.0f) seenEnd = true;
        if (node.kind == 2.0f && seenEnd) findings.push_back(Where(g, n) + "inner node after an end node");
        const bool end = IsEndNode(net, g, n);
        if (end != (node.kind == 1.0f)) {
            findings.push_back(Where(g, n) + "kind disagrees with the end-node test");
        }
        if (node.nextNode != -1.0f) {
            const int next = LinkIndex(node.nextNode);
            if (next < 0) {
                findings.push_back(Where(g, n) + "link names no slot");
            } else if (object.nodes[next].kind == 0.0f) {
                findings.push_back(Where(g, n) + "link names empty slot " + std::to_string(next));
            }
        }
    }
    return findings;
}

std::vector<std::string> CheckNetwork(const PathNetwork& net, const Selection& sel,
                                      int slotsAboveToScan) {
    std::vector<std::string> findings;
    for (int g = 1; g <= net.objectCount; ++g) {
        auto more = CheckObject(net, g);
        findings.insert(findings.end(), more.begin(), more.end());
    }
    // The minimum keeps the scan inside the array. With a count of 3 and 16 slots to scan the end
    // is 20, so objects 4 to 19 are looked at.
    const long scanEnd = std::min<long>(PathNetwork::kSlots, long{net.objectCount} + 1 + slotsAboveToScan);
    for (int g = net.objectCount + 1; g < scanEnd; ++g) {
        for (const PathNode& node : net.objects[g].nodes) {
            if (!SlotIsBlank(node)) {
                findings.push_back("object " + std::to_string(g) + " above the count is not empty");
                break;
            }
        }
    }
    const int g = sel.selectedObject;
    const int n = sel.selectedNode;
    if (g == 0) {
        if (n != -1) findings.push_back("a node selected without an object");
    } else if (g < 1 || g > net.objectCount) {
        findings.push_back("selected object " + std::to_string(g) + " does not exist");
    } else if (n != -1) {
        const PathObject& object = net.objects[g];
        // Reads slot 0 only, so it may come before the range check on n; nodes[n] may not. Only
        // slot 0 is excused for being empty, as the selection a delete leaves behind.
        const bool emptied = n == 0 && object.nodes[0].kind == 0.0f;
        if (n < 0 || n >= PathObject::kNodeSlots) {
            findings.push_back("selected node " + std::to_string(n) + " out of range");
        } else if (object.nodes[n].kind == 0.0f && !emptied) {
            findings.push_back("selected node " + std::to_string(n) + " is an empty slot");
        }
    }
    return findings;
}

}  // namespace vantrel::test
