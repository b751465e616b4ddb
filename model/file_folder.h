// The folder part of a file path, where a save puts its temporary file. Each
// platform's file_io defines it with its own separators.
#pragma once

#include <string>

namespace vantrel {

// "." for a bare name; the root stays a root ("/", and on Windows "C:\").
std::string FolderOf(const std::string& path);

}  // namespace vantrel
