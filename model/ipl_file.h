// Reading and writing whole IPL files by path: the file is read before the
// network is touched, and written atomically, so a failure changes nothing.
#pragma once

#include <string>

#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "model/path_network.h"

namespace vantrel {

// Reads `path` and its path section into `net` by `rules`. When the file
// cannot be read, returns false with the reason in `error` and leaves `net`
// as it was.
bool ReadPathFile(const std::string& path, PathNetwork& net, ReadRules rules,
                  ReadProgress* progress, ReadOutcome& outcome, std::string& error);

// Writes `net` to `path` as Export does, through SaveFile with `dataFolder`
// for a file that must be written in place.
bool WritePathFileTo(const std::string& path, const PathNetwork& net, WriteProgress* progress,
                     const std::string& dataFolder, std::string& error);

// True when both paths name one existing file (through links of either kind).
bool SameFile(const std::string& a, const std::string& b);

}  // namespace vantrel
