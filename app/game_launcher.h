// Starting the game after Save and Run: gta-vc.exe from the game folder,
// without waiting for it. On Windows the program itself, minimised;
// elsewhere a Windows program goes through wine (the one the WINE variable
// names, or wine found on the PATH), and a program of the system itself,
// such as the sample game's stand-in, is started as it is. No shell: the
// folder is the new process's working directory.
#pragma once

#include <functional>
#include <string>

namespace vantrel {

// Called when the started game ends within a few seconds, with what it
// printed: `failed` when it ended with an error or crashed (wine's "File not
// found", for one); otherwise only when it printed something.
using GameEndedEarly = std::function<void(bool failed, const std::string& output)>;

bool StartGame(const std::string& gameFolder, std::string& error, GameEndedEarly onEarlyEnd = {});

}  // namespace vantrel
