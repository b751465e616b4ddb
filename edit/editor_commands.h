// The editor's commands as window-free operations on the document: what the
// menus, vantrel-ipl and scripts run. Each makes at most one undo step and
// one notice, and says in its result what it did or why it did nothing.
// Text goes in and out as the clipboard carries it; moving it to and from
// the system clipboard, and ending a gesture in a view, is the caller's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "edit/command_result.h"
#include "edit/path_document.h"

namespace vantrel {

namespace commands {

// How far Duplicate moves the copy, in world units along x and y.
constexpr float kDuplicateOffset = 5.0f;

// Empties the network and the selection, as one step.
CommandResult New(PathDocument& document);
// Moves one end of every near miss onto the other, as one step.
CommandResult JoinNearEnds(PathDocument& document);

// Every node of the shown types; none (and no selected object); the objects
// joined to the set, or to the selected object while the set is empty.
CommandResult SelectAll(PathDocument& document);
CommandResult SelectNone(PathDocument& document);
CommandResult SelectConnected(PathDocument& document);

// The objects that hold a node of the set (or the selected object while the
// set is empty) as the clipboard's text; Cut then deletes their nodes, one step.
CommandResult Copy(const PathDocument& document);
CommandResult Cut(PathDocument& document);
// The objects of a path section's text, with the centre of what was copied
// at `pointer` (where they were without one), or where they were.
CommandResult Paste(PathDocument& document, std::string_view text, std::optional<WorldPoint> pointer);
CommandResult PasteInPlace(PathDocument& document, std::string_view text);
// Copy, then paste a little beside the original, one step.
CommandResult Duplicate(PathDocument& document);
// The nodes of the set, one step.
CommandResult Delete(PathDocument& document);
// The nodes given (a finding's node or object), one step; the set loses them.
CommandResult Delete(PathDocument& document, const NodeSet& nodes);
// The fields `write` names in every node of `nodes`, one step: the node
// editor's Modify of one node and of a set alike.
CommandResult Modify(PathDocument& document, const NodeSet& nodes, const FieldWrite& write);

// A node by its object and slot as a user names it, which may name none.
struct RouteEnd {
    int object = 0;
    int node = 0;
};
// Find Route: the shortest way traffic can take from `from` to `to` on
// `net`, done when there is one (the note gives its length, `count` its
// nodes). Refused, with the note saying why, when an end carries no traffic
// or no way leads there (`route` then says how near the pieces come).
// Without `to` only `from` is looked at: refused silently when it carries
// traffic, the second end being still to come. Changes nothing.
CommandResult FindRoute(const PathNetwork& net, RouteEnd from, std::optional<RouteEnd> to);

// The document half of Load and Import: the section read as one step, the
// cars shown. A read that the table cut short says so in `overflow`.
CommandResult Load(PathDocument& document, std::string_view text, ReadProgress* progress = nullptr);
CommandResult Import(PathDocument& document, std::string_view text, ReadProgress* progress = nullptr);

}  // namespace commands
}  // namespace vantrel
