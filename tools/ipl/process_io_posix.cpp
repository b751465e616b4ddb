// StartProcess on POSIX: arguments are bytes already and streams untranslated.
#include "process_io.h"

#include <cstdlib>

#include "commands.h"

namespace vantrel::tool {

Args StartProcess(int argc, char** argv) { return Args(argv + 1, argv + argc); }

// Where the editor keeps its data (Qt's AppDataLocation), so that each offers
// what the other's killed saves left.
std::string DefaultDataFolder() {
    constexpr char kEditorFolder[] = "/Local AppWizard-Generated Applications/vantrel";
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/') return std::string(data) + kEditorFolder;
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) + "/.local/share" + kEditorFolder : std::string();
}

}  // namespace vantrel::tool
