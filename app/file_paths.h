// The one way a path crosses from Qt to the standard library, model/ or the
// system and back, so that every letter survives: model/ takes UTF-8 on
// Windows (it widens it for the wide API) and the file system's own bytes
// elsewhere; std::filesystem takes wide strings on Windows, since a narrow
// string there is read in the ANSI code page.
#pragma once

#include <QString>

#include <filesystem>
#include <string>

namespace vantrel {

// For model/'s file functions and anything else that takes a std::string path.
std::string ToStdPath(const QString& path);
QString FromStdPath(const std::string& path);

// For std::filesystem.
std::filesystem::path ToFileSystemPath(const QString& path);
QString FromFileSystemPath(const std::filesystem::path& path);

// A std::string path (as model/ takes it) as std::filesystem's, and back.
std::filesystem::path StdToFileSystemPath(const std::string& path);
std::string FileSystemToStdPath(const std::filesystem::path& path);

}  // namespace vantrel
