// The user's data folder, where saves written in place keep a file's old
// contents meanwhile. The editor and vantrel-ipl both take it from here, so
// that each offers what the other's killed saves left. It is the folder Qt
// names AppDataLocation for the editor's organisation and application names,
// worked out without Qt so that the tool, which has none, gets the same.
#pragma once

#include <string>

namespace vantrel {

// The names the editor gives Qt, which its settings and data folders carry.
inline constexpr char kOrganisationName[] = "Vantrel";
inline constexpr char kApplicationName[] = "vantrel";

// $XDG_DATA_HOME, else $HOME/.local/share (on Windows the roaming application
// data folder), then the organisation and the application: as Qt spells it,
// but with the system's own bytes kept (Qt reads HOME as UTF-8). On Windows in
// UTF-8 with '/' separators, as the file functions take it; empty when the
// system names no such folder.
std::string UserDataFolder();

}  // namespace vantrel
