// UserDataFolder on Windows: the known folder Qt takes for AppDataLocation,
// in UTF-8 with Qt's '/' separators.
#include "model/user_data_folder.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <cwchar>
#include <string>

namespace vantrel {

std::string UserDataFolder() {
    PWSTR wide = nullptr;
    if (FAILED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &wide))) return {};
    // This length leaves out the terminating null, so neither the measured size nor the returned
    // string contains one.
    const int length = static_cast<int>(std::wcslen(wide));
    // The first call has no output buffer and only gives the byte count. If it returns 0, the
    // string stays empty, the shell's buffer is still freed, and the caller gets an empty path.
    const int count = ::WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string folder(static_cast<std::size_t>(std::max(count, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, length, folder.data(), count, nullptr, nullptr);
    ::CoTaskMemFree(wide);
    if (folder.empty()) return {};
    // Replacing single bytes is sound in UTF-8, where no byte of a multi-byte character equals a
    // backslash.
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder + "/" + kOrganisationName + "/" + kApplicationName;
}

}  // namespace vantrel
