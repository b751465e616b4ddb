// Finding a file whose name differs only in letter case, for game folders
// copied from a Windows installation onto a case-sensitive file system
// (Data/Maps/PATHS.IPL for data/maps/paths.ipl). No window involved.
#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// `folder` + `relative` ('/'-separated) as it exists on disk. Each component
// that does not exist as spelled is replaced by the entry of its folder whose
// name matches it ignoring ASCII letter case (the first in name order when
// several do). From the first component that matches nothing on, the rest is
// kept as spelled, so a file that is yet to be created keeps its name.
std::string ResolvePathIgnoringCase(const std::string& folder, std::string_view relative);

}  // namespace vantrel
