// UserDataFolder on POSIX: Qt's rules for AppDataLocation, read from the
// environment as bytes.
#include "model/user_data_folder.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace vantrel {

namespace {

// As QDir::cleanPath: no doubled, "." or trailing separators, "x/.." taken
// away, and a ".." with nothing before it kept (even after the root).
std::string CleanPath(const std::string& path) {
    const bool absolute = !path.empty() && path.front() == '/';
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..") {
                parts.pop_back();
            } else {
                parts.push_back(part);
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string clean = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) clean += (i ? "/" : "") + parts[i];
    return clean.empty() && !path.empty() ? "." : clean;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string UserDataFolder() {
    std::string data = Environment("XDG_DATA_HOME");
    if (data.empty()) {
        // Qt's home: $HOME cleaned, or the root when it is unset or empty.
        const std::string home = Environment("HOME");
        data = (home.empty() ? std::string("/") : CleanPath(home)) + "/.local/share";
    }
    return data + "/" + kOrganisationName + "/" + kApplicationName;
}

}  // namespace vantrel
