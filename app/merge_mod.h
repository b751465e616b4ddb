// File > Merge Mod...'s change of the document: another modder's THEIRS,
// made from BASE, merged into the open network (OURS) with a side chosen at
// each conflict, as one undo step named "Merge Mod". No window in it: the
// dialog and the tests call it alike.
#pragma once

#include <memory>
#include <string>

#include "edit/path_document.h"
#include "model/compare/network_merge.h"

namespace vantrel {

inline constexpr char kMergeModStep[] = "Merge Mod";

struct MergeModOutcome {
    bool applied = false;
    std::string note;                               // for the status bar, applied or not
    std::shared_ptr<const PathNetwork> oursBefore;  // the network as it was, when applied
};

MergeModOutcome MergeMod(PathDocument& document, const PathNetwork& base, const PathNetwork& theirs,
                         const compare::MergeChoices& choices);

// What THEIRS changes in OURS where nothing collides: the objects an
// all-OURS merge adds, removes and changes, as one line.
std::string CleanChangesText(const PathNetwork& ours, const compare::MergeResult& allOurs);

// Why a merge cannot be applied (more objects than the table takes), or empty.
std::string MergeRefusal(const compare::MergeResult& merged);

}  // namespace vantrel
