// Starting the game after Save and Run: gta-vc.exe from the game folder,
// without waiting for it. On Windows the program itself, minimised; elsewhere
// through wine found on the PATH. No shell: the folder is the new process's
// working directory and never part of a command line.
#pragma once

#include <functional>
#include <string>

namespace vantrel {

// Called when the started game ends with an error within a few seconds,
// with what it printed (wine's "File not found", for one).
using GameFailure = std::function<void(const std::string& output)>;

bool StartGame(const std::string& gameFolder, std::string& error, GameFailure onEarlyFailure = {});

}  // namespace vantrel
