/*
 * Merges two networks into the open document and words the outcome for the user. MergeMod copies
 * the open network, merges against that copy, puts the result into the document as one step and
 * hands the copy back for comparison. MergeRefusal guards that path and serves the dialog too, so
 * both refuse on the same test.
 */
#include "app/merge_mod.h"

#include "model/check/check_context.h"
#include "model/compare/diff_format.h"
#include "model/compare/network_diff.h"

namespace vantrel {

namespace {

std::string Counted(std::size_t count, const char* one, const char* many) {
    return check::IntText(static_cast<long long>(count)) + " " + (count == 1 ? one : many);
}

// "3 objects (1 added, 0 removed, 2 changed)".
std::string ChangedObjects(const compare::NetworkDiff& diff) {
    return Counted(diff.added.size() + diff.removed.size() + diff.changed.size(), "object", "objects") + " (" +
           check::IntText(static_cast<long long>(diff.added.size())) + " added, " +
           check::IntText(static_cast<long long>(diff.removed.size())) + " removed, " +
           check::IntText(static_cast<long long>(diff.changed.size())) + " changed)";
}

}  // namespace

std::string MergeRefusal(const compare::MergeResult& merged) {
    if (merged.Fits()) return {};
    return "The merge would hold " + check::IntText(merged.objects) + " objects, more than the " +
           check::IntText(PathNetwork::kCapacity) + " the table takes: it cannot be applied.";
}

// `allOurs` must be a merge that took OURS at every conflict: what still differs from `ours` then
// came from THEIRS without a collision.
std::string CleanChangesText(const PathNetwork& ours, const compare::MergeResult& allOurs) {
    const compare::NetworkDiff diff = compare::DiffNetworks(ours, *allOurs.network);
    if (diff.Same()) return "THEIRS changes nothing that OURS left alone.";
    return "Clean changes from THEIRS: " + ChangedObjects(diff) + ".";
}

MergeModOutcome MergeMod(PathDocument& document, const PathNetwork& base, const PathNetwork& theirs,
                         const compare::MergeChoices& choices) {
    MergeModOutcome outcome;
    // Copied before ReplaceNetwork, because the diff further down needs the old state after the
    // document holds the new one.
    auto before = std::make_shared<PathNetwork>(document.Network());
    const compare::MergeResult merged = compare::MergeNetworks(base, *before, theirs, choices);
    // Tested before the merged network is used, so a merge that is too large leaves the document
    // untouched.
    if (const std::string refusal = MergeRefusal(merged); !refusal.empty()) {
        outcome.note = refusal + " Nothing was merged.";
        return outcome;
    }
    std::size_t theirsTaken = 0;
    // Each comparison adds 0 or 1: three conflicts with one taken from THEIRS read "3 conflicts, 1
    // taken from THEIRS".
    for (const compare::Conflict& conflict : merged.conflicts) theirsTaken += conflict.taken == compare::MergeSide::Theirs;
    const std::string conflicts =
        merged.conflicts.empty()
            ? std::string("no conflicts")
            : Counted(merged.conflicts.size(), "conflict", "conflicts") + ", " +
                  check::IntText(static_cast<long long>(theirsTaken)) + " taken from THEIRS";
    // When this returns false, `applied` stays false and `oursBefore` null, so the caller has
    // nothing to compare.
    if (!document.ReplaceNetwork(kMergeModStep, *merged.network)) {
        outcome.note = "Merge Mod: the merge changes nothing in the network (" + conflicts + ").";
        return outcome;
    }
    const compare::NetworkDiff diff = compare::DiffNetworks(*before, document.Network());
    outcome.applied = true;
    outcome.note = "Merge Mod: " + ChangedObjects(diff) + " merged; " + conflicts + ".";
    outcome.oursBefore = std::move(before);
    return outcome;
}

}  // namespace vantrel
