// Copied objects as the text of a path section, the form the clipboard
// carries them in: a paste into a text editor shows path lines, and path
// lines copied from one paste in as objects.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/path_network.h"

namespace vantrel {

// The objects as a path file's text, in the order given, as Export writes them.
std::string CopiedText(const PathNetwork& net, const std::vector<int>& objects);
// The objects a path section holds, read as Load reads a file; none when the
// text holds no complete object.
std::vector<PathObject> ObjectsFromText(std::string_view text);
// The middle of the box around the objects' live nodes; none without one.
std::optional<WorldPoint> CentreOf(const std::vector<PathObject>& objects);

}  // namespace vantrel
