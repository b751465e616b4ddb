#include "app/game_config.h"

#include <algorithm>
#include <utility>

#include "app/folder_rules.h"
#include "model/ipl_reader.h"
#include "app/recovery_offer.h"
#include "model/recovery.h"
#ifdef _WIN32
#include "app/system_ansi.h"
#endif

namespace vantrel {

std::string GameFolderFromConfigBytes(std::string_view bytes) {
#ifdef _WIN32
    std::string folder = Utf8FromUtf8OrSystemAnsi(FirstConfigLine(bytes));
    // One separator in every path made from it, Windows' own.
    std::replace(folder.begin(), folder.end(), '/', '\\');
    return WithTrailingSeparator(std::move(folder));
#else
    // Linux names are bytes, whatever they hold: kept as they are.
    return GameFolderFromConfigText(bytes);
#endif
}

std::optional<std::string> ReadConfigFolder() {
    std::string bytes;
    std::string error;
    if (!ReadFileBytes(kConfigFileName, bytes, error)) return std::nullopt;
    std::string folder = GameFolderFromConfigBytes(bytes);
    if (folder.empty()) return std::nullopt;
    return folder;
}

bool WriteConfigFolder(const std::string& folder, std::string& error) {
    return SaveFile(kConfigFileName, folder, UserDataFolder(), error);
}

}  // namespace vantrel
