// Rules for the game folder and the program folder, free of any window.
#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// Whether the system's file names ignore letter case (Windows' do).
#ifdef _WIN32
inline constexpr bool kFileNamesIgnoreCase = true;
#else
inline constexpr bool kFileNamesIgnoreCase = false;
#endif

// The folder part of a chosen executable's path, up to and including the last
// separator ('/' or '\\'): D:\Games\Game\gta-vc.exe gives D:\Games\Game\ .
// Whatever the file is called (GTA-VC.EXE, another name picked through
// "All Files"), the folder it lies in is the answer. No separator: empty.
std::string FolderFromExePath(std::string_view path);

// A folder that ends with a separator, as file names are formed by appending
// to it. Empty stays empty.
std::string WithTrailingSeparator(std::string folder);

// config.cfg's first line, without a leading UTF-8 byte-order mark and
// without its line break (LF or CR LF).
std::string_view FirstConfigLine(std::string_view text);

// The game folder stored in config.cfg's text: FirstConfigLine with a
// trailing separator. Empty when the file holds nothing but a line break.
std::string GameFolderFromConfigText(std::string_view text);

}  // namespace vantrel
