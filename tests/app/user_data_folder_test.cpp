// The data folder the editor and vantrel-ipl share is the one Qt gives the
// editor (AppDataLocation under the editor's names), whatever the environment.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "model/user_data_folder.h"

namespace vantrel::test {
namespace {

// Sets (or with nullopt unsets) environment variables for one test, and puts
// them back afterwards.
class EnvironmentGuard {
public:
    ~EnvironmentGuard() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Put(it->first, it->second);
    }
    void Set(const std::string& name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        Put(name, value);
    }

private:
    static void Put(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
        _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
#endif
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// What Qt gives the editor, in the bytes the file functions take.
std::string QtDataFolder() {
    QCoreApplication::setOrganizationName(kOrganisationName);
    QCoreApplication::setApplicationName(kApplicationName);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#ifdef _WIN32
    return folder.toStdString();
#else
    return QFile::encodeName(folder).toStdString();
#endif
}

#ifndef _WIN32
struct EnvironmentRow {
    const char* name;
    std::optional<std::string> home, dataHome;
};

TEST(UserDataFolderTest, IsWhatQtGivesTheEditor) {
    const EnvironmentRow rows[] = {
        {"a home", "/home/modder", std::nullopt},
        {"an empty XDG_DATA_HOME", "/home/modder", ""},
        {"a home ending in a separator", "/home/modder/", std::nullopt},
        {"a home to be cleaned", "/home//modder/./mods/../work", std::nullopt},
        {"a home with letters beyond ASCII", "/home/caf\xc3\xa9 \xd0\x9c\xd0\xb8\xd1\x80", std::nullopt},
        {"the root as home", "/", std::nullopt},
        {"above the root", "/..", std::nullopt},
        {"back to the root", "/home/..", std::nullopt},
        {"above a relative start", "a/../../b", std::nullopt},
        {"an empty home", "", std::nullopt},
        {"no home", std::nullopt, std::nullopt},
        {"a relative home", "modder/home", std::nullopt},
        {"an XDG_DATA_HOME", "/home/modder", "/srv/data"},
        {"an XDG_DATA_HOME as written", "/home/modder", "/srv//data/../x/"},
        {"a relative XDG_DATA_HOME", "/home/modder", "data/here"},
    };
    for (const EnvironmentRow& row : rows) {
        SCOPED_TRACE(row.name);
        EnvironmentGuard environment;
        environment.Set("HOME", row.home);
        environment.Set("XDG_DATA_HOME", row.dataHome);
        EXPECT_EQ(UserDataFolder(), QtDataFolder());
    }
}

// Qt reads HOME as UTF-8 and so names another folder for a home that is not;
// the shared folder keeps the system's bytes.
TEST(UserDataFolderTest, KeepsTheBytesOfAHomeThatIsNoUtf8) {
    EnvironmentGuard environment;
    environment.Set("HOME", "/home/caf\xe9");
    environment.Set("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(UserDataFolder(), "/home/caf\xe9/.local/share/Vantrel/vantrel");
}
#else
// Windows names the folder itself: %APPDATA% does not move it.
TEST(UserDataFolderTest, IsWhatQtGivesTheEditor) {
    const std::string folder = QtDataFolder();
    EXPECT_EQ(UserDataFolder(), folder);
    EXPECT_NE(folder.find("/Vantrel/vantrel"), std::string::npos) << folder;
    EnvironmentGuard environment;
    environment.Set("APPDATA", "C:\\elsewhere");
    EXPECT_EQ(UserDataFolder(), QtDataFolder());
}
#endif

}  // namespace
}  // namespace vantrel::test
