/*
 * Edits, selects, copies and reads paths in a document, with a CommandScope around the changes of
 * each command and a CommandResult that tells what came of it. The clipboard is plain text here:
 * Copy writes whole objects out, and the pastes and Duplicate turn such text back into objects and
 * meet in one helper, which checks for room before it adds anything. Cut and Duplicate build on
 * Copy and stop with its refusal. Load and Import share one read and differ in the rules it
 * follows and in whether the document then counts as saved.
 */
#include "edit/editor_commands.h"

#include <vector>

#include "edit/path_clipboard.h"
#include "model/check/network_check.h"

namespace vantrel::commands {

namespace {

// What Copy, Cut and Select Connected take: the set, or the selected
// object's nodes without one.
NodeSet TakenNodes(const PathDocument& document) {
    if (!document.SelectedNodes().Empty()) return document.SelectedNodes();
    const int g = document.CurrentSelection().selectedObject;
    // Object 0 stands for no selection. The empty set returned here is what makes the callers
    // refuse.
    if (g == 0) return {};
    return NodesOfObjects(document.Network(), {g});
}

// Exactly 1 takes the singular: 1 gives "1 object", while 0 gives "0 objects" and 3 gives "3
// objects".
std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Pastes the objects moved by (dx, dy) as one step named `name`.
CommandResult PasteObjects(PathDocument& document, const std::vector<PathObject>& objects, float dx, float dy,
                           const char* name) {
    // Asked before the scope opens, so a paste that doesn't fit leaves the document as it was and
    // makes no step.
    if (std::optional<TableOverflow> overflow = PasteOverflow(document.Network(), objects)) {
        CommandResult refused = CommandResult::Refused("Nothing was pasted: " + overflow->Text() + ".");
        // Moved only now, since the note above still needed its Text().
        refused.overflow = std::move(overflow);
        return refused;
    }
    CommandScope step(document, name);
    document.PasteObjects(objects, dx, dy, name);
    const int n = static_cast<int>(objects.size());
    return CommandResult::Done(Count(objects.size(), "object", "objects") + " pasted.", n);
}

CommandResult PasteText(PathDocument& document, std::string_view text, std::optional<WorldPoint> pointer) {
    const std::vector<PathObject> objects = ObjectsFromText(text);
    const auto centre = CentreOf(objects);
    if (objects.empty() || !centre) return CommandResult::Refused("Nothing to paste: the clipboard holds no path objects.");
    // The whole group moves by one offset, which keeps the objects' places relative to each other.
    // A centre at (100, 40) and a pointer at (130, 20) give dx 30 and dy -20; without a pointer
    // both are 0.
    const float dx = pointer ? pointer->x - centre->x : 0.0f;
    const float dy = pointer ? pointer->y - centre->y : 0.0f;
    return PasteObjects(document, objects, dx, dy, "Paste");
}

CommandResult Read(PathDocument& document, std::string_view text, bool load, ReadProgress* progress) {
    CommandScope step(document, load ? "Load" : "Import");
    const ReadOutcome outcome =
        load ? document.LoadSection(text, progress) : document.ReadSection(text, ReadRules::Import, progress);
    // What Load read is what the file holds; a truncated read is not. Marked
    // before the notice, so that its observers see the network saved.
    if (load && !outcome.truncated) document.MarkSaved();
    // The switches are read, one is set and all are written back, so the others keep their values.
    // This happens after a truncated read too.
    DisplaySwitches switches = document.Switches();
    switches.carsVisible = true;
    document.SetSwitches(switches);
    CommandResult result = CommandResult::Done(
        Count(static_cast<std::size_t>(outcome.objectsRead), "object", "objects") + " read.", outcome.objectsRead);
    // A truncated read still counts as done, because the objects that were read stay; this flag is
    // how a caller learns of the rest.
    result.cutShort = outcome.truncated;
    return result;
}

}  // namespace

CommandResult New(PathDocument& document) {
    CommandScope step(document, "New");
    document.ClearNetwork();
    // Object 0 with node -1 is the selection of nothing.
    document.SetSelection({0, -1});
    return CommandResult::Done();
}

CommandResult JoinNearEnds(PathDocument& document) {
    const std::vector<check::NearEnds> pairs = check::NearEndPairs(document.Network());
    if (pairs.empty()) return CommandResult::Refused("No near ends to join.");
    CommandScope step(document, "Join Near Ends");
    // The pairs were collected before the first join and aren't searched for again, so the count
    // reported is that of the list, not of a second look.
    for (const check::NearEnds& pair : pairs) document.MatchUpNodes(pair.other, pair.end);
    const std::size_t n = pairs.size();
    return CommandResult::Done(Count(n, "near end", "near ends") + " joined.", static_cast<int>(n));
}

CommandResult SelectAll(PathDocument& document) {
    CommandScope step(document, "Select All");
    document.SetSelectedNodes(ShownNodes(document.Network(), document.Switches()));
    const int n = static_cast<int>(document.SelectedNodes().Size());
    // The set is replaced before its size is read, so when no node is shown the refusal comes with
    // a set that is already empty.
    if (n == 0) return CommandResult::Refused("No node is shown.");
    return CommandResult::Done({}, n);
}

CommandResult SelectNone(PathDocument& document) {
    CommandScope step(document, "Select None");
    document.SetSelectedNodes({});
    if (document.CurrentSelection().selectedObject != 0) document.SetSelection({0, -1});
    return CommandResult::Done();
}

CommandResult SelectConnected(PathDocument& document) {
    // Taken before the scope and the new set, because the seeds come from the very selection that
    // is about to be replaced.
    const NodeSet seeds = TakenNodes(document);
    if (seeds.Empty()) return CommandResult::Refused("Nothing to follow: select a node first.");
    CommandScope step(document, "Select Connected");
    document.SetSelectedNodes(ConnectedNodes(document.Network(), seeds));
    return CommandResult::Done({}, static_cast<int>(document.SelectedNodes().Size()));
}

CommandResult Copy(const PathDocument& document) {
    const std::vector<int> objects = ObjectsOf(TakenNodes(document));
    if (objects.empty()) return CommandResult::Refused("Nothing to copy: select nodes first.");
    CommandResult result = CommandResult::Done(Count(objects.size(), "object", "objects") + " copied.",
                                               static_cast<int>(objects.size()));
    result.clipboard = CopiedText(document.Network(), objects);
    return result;
}

CommandResult Cut(PathDocument& document) {
    CommandResult result = Copy(document);
    // Copy's refusal is passed on as it is, before a step is opened.
    if (!result.done) return result;
    const std::vector<int> objects = ObjectsOf(TakenNodes(document));
    CommandScope step(document, "Cut");
    // Whole objects go, as whole objects were copied: with one node of a five-node object
    // selected, all five are deleted. Deleting just the set would leave remains that a later paste
    // doubles.
    document.DeleteNodes(NodesOfObjects(document.Network(), objects));
    result.note = Count(objects.size(), "object", "objects") + " cut.";
    return result;
}

CommandResult Paste(PathDocument& document, std::string_view text, std::optional<WorldPoint> pointer) {
    return PasteText(document, text, pointer);
}

CommandResult PasteInPlace(PathDocument& document, std::string_view text) {
    return PasteText(document, text, std::nullopt);
}

CommandResult Duplicate(PathDocument& document) {
    const CommandResult copied = Copy(document);
    if (!copied.done) return copied;
    CommandResult result =
        PasteObjects(document, ObjectsFromText(copied.clipboard), kDuplicateOffset, -kDuplicateOffset, "Duplicate");
    // Set even when the paste was refused for want of room, so the copied text still reaches the
    // caller.
    result.clipboard = copied.clipboard;
    return result;
}

CommandResult Delete(PathDocument& document) {
    // A copy, because the deletion takes nodes out of the document's set while the overload below
    // still reads the argument, for its size, afterwards.
    const NodeSet nodes = document.SelectedNodes();
    return Delete(document, nodes);
}

CommandResult Delete(PathDocument& document, const NodeSet& nodes) {
    if (nodes.Empty()) return CommandResult::Refused("Nothing to delete: select nodes first.");
    CommandScope step(document, "Delete Nodes");
    document.DeleteNodes(nodes);
    return CommandResult::Done({}, static_cast<int>(nodes.Size()));
}

CommandResult Modify(PathDocument& document, const NodeSet& nodes, const FieldWrite& write) {
    // The boxes are tested before the nodes, so with neither given the note speaks of the boxes.
    if (!write.Any()) return CommandResult::Refused("Nothing was written: no box was changed.");
    if (nodes.Empty()) return CommandResult::Refused("Nothing was written: no node is selected.");
    CommandScope step(document, "Modify");
    document.ModifyNodes(nodes, write);
    return CommandResult::Done({}, static_cast<int>(nodes.Size()));
}

CommandResult Load(PathDocument& document, std::string_view text, ReadProgress* progress) {
    return Read(document, text, true, progress);
}

CommandResult Import(PathDocument& document, std::string_view text, ReadProgress* progress) {
    return Read(document, text, false, progress);
}

}  // namespace vantrel::commands
