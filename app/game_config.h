// config.cfg: one line holding the game folder, opened by bare name in the
// current directory (the program folder).
#pragma once

#include <optional>
#include <string>

namespace vantrel {

inline constexpr char kConfigFileName[] = "config.cfg";

// The stored folder, or nothing when config.cfg is missing, empty or holds
// only a line break.
std::optional<std::string> ReadConfigFolder();

// Replaces config.cfg's content with `folder` (no line break after it). On
// failure the old file stays whole and `error` says why.
bool WriteConfigFolder(const std::string& folder, std::string& error);

}  // namespace vantrel
