/*
 * Moves whole files between disk and strings in binary mode, so the bytes pass unchanged.
 */
#include "temp_folder.h"

#include <fstream>
#include <sstream>

namespace vantrel::test {

// A file that cannot be opened gives an empty string, just as an empty one does.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteWhole(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string CurrentFolder() {
    return std::filesystem::current_path().string() + "/";
}

}  // namespace vantrel::test
