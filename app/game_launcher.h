// Starting the game after Save and Run: gta-vc.exe from the game folder,
// without waiting for it. On Windows the program itself, minimised; elsewhere
// through wine found on the PATH. No shell: the folder is the new process's
// working directory and never part of a command line.
#pragma once

#include <string>

namespace vantrel {

bool StartGame(const std::string& gameFolder, std::string& error);

}  // namespace vantrel
