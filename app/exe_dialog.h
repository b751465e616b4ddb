// The executable dialog: the user points at the game's gta-vc.exe.
#pragma once

#include <optional>
#include <string>

class QWidget;

namespace vantrel {

// Shows the file-open dialog for the game's executable, opening in
// `startFolder`; the folder of the chosen file (with its trailing separator),
// or nothing when cancelled.
std::optional<std::string> AskForGameExecutable(QWidget* parent, const std::string& startFolder);

}  // namespace vantrel
