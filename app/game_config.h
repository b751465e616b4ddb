// config.cfg: one line holding the game folder, opened by bare name in the
// current directory (the program folder).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr char kConfigFileName[] = "config.cfg";

// The game folder that config.cfg's bytes hold, in UTF-8 (GameFolderFromConfigText).
// On Windows a line that is no UTF-8 is read in the system's ANSI code page,
// as Notepad saves it, and a forward slash becomes a backslash.
std::string GameFolderFromConfigBytes(std::string_view bytes);

// The stored folder, or nothing when config.cfg is missing, empty or holds
// only a line break.
std::optional<std::string> ReadConfigFolder();

// Replaces config.cfg's content with `folder` (no line break after it). On
// failure the old file stays whole and `error` says why.
bool WriteConfigFolder(const std::string& folder, std::string& error);

}  // namespace vantrel
