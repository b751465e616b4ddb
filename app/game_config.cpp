/*
 * Reads and replaces the stored game folder, leaving the line parsing to GameFolderFromConfigText
 * and the file access to shared helpers.
 */
#include "app/game_config.h"

#include "app/folder_rules.h"
#include "model/ipl_reader.h"
#include "app/recovery_offer.h"
#include "model/recovery.h"

namespace vantrel {

std::optional<std::string> ReadConfigFolder() {
    std::string bytes;
    std::string error;
    // The error text is dropped: callers see the same nullopt for an unreadable file.
    if (!ReadFileBytes(kConfigFileName, bytes, error)) return std::nullopt;
    std::string folder = GameFolderFromConfigText(bytes);
    if (folder.empty()) return std::nullopt;
    return folder;
}

bool WriteConfigFolder(const std::string& folder, std::string& error) {
    return SaveFile(kConfigFileName, folder, UserDataFolder(), error);
}

}  // namespace vantrel
