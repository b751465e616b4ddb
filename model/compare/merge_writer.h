// The merged network written over OURS's file so that a merge changes only
// what it changed: a review, and git, then see just the objects that merged.
#pragma once

#include <string>
#include <string_view>

#include "model/compare/network_merge.h"
#include "model/path_network.h"

namespace vantrel::compare {

// OURS's text (`oursText`, read into `ours` by Load's rules) with the merge
// made in it: every line the merge does not change keeps its bytes, inside
// the path section and outside it; an object the merge changed is written
// as Export writes it, in its place; one OURS does not hold, after OURS's
// last object; one the merge dropped, with its lines. Without a path
// section in OURS, the whole file as Export writes it.
std::string MergedFileText(std::string_view oursText, const PathNetwork& ours, const MergeResult& merged);

}  // namespace vantrel::compare
