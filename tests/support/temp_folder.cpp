/*
 * Gives a test a fresh folder that is removed with its object, and reads, writes and lists files
 * whole. Paths travel as UTF-8 strings and become filesystem paths just where the library needs
 * them.
 */
#include "tests/support/temp_folder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace vantrel::test {

namespace fs = std::filesystem;

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// Going through u8string fixes the encoding; a plain string would be read in the platform's narrow
// one, on Windows a code page.
fs::path FromUtf8(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }

TempFolder::TempFolder() {
    // create_directory fails on a name already there, so the folder is ours alone
    // (mkdtemp is POSIX only).
    static std::mt19937_64 names{std::random_device{}()};
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = base / ("vantrel-test-" + std::to_string(names()));
        std::error_code ec;
        // False for a taken name and for an error alike; either leads to another name, up to 100
        // tries.
        if (fs::create_directory(candidate, ec)) {
            root_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a folder in " + Utf8(base));
}

TempFolder::~TempFolder() {
    // A test may have left a folder (or on Windows a file) read-only; give the
    // owner back its rights first.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // The rights are added before the increment, which is what enters a subfolder.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
}

std::string ReadWhole(const std::string& path) {
    // Binary, so line ends arrive unchanged; a file that cannot be opened reads as empty.
    std::ifstream in(FromUtf8(path), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteWhole(const std::string& path, const std::string& bytes) {
    fs::create_directories(FromUtf8(path).parent_path());
    std::ofstream out(FromUtf8(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string CurrentFolder() { return Utf8(fs::current_path()) + kSeparator; }

FolderContents ContentsOf(const std::string& folder) {
    FolderContents contents;
    for (const fs::directory_entry& entry : fs::directory_iterator(FromUtf8(folder))) {
        const std::string name = Utf8(entry.path().filename());
        // A subfolder is listed by name with "/" for its bytes and is not entered.
        contents[name] = entry.is_directory() ? "/" : ReadWhole(Utf8(entry.path()));
    }
    return contents;
}

}  // namespace vantrel::test
