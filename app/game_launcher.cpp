#include "app/game_launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "app/path_case.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vantrel {

namespace {
constexpr char kGameExecutable[] = "gta-vc.exe";
}

bool StartGame(const std::string& gameFolder, std::string& error) {
    const QString exePath = QString::fromStdString(ResolvePathIgnoringCase(gameFolder, kGameExecutable));
    const QFileInfo exe(exePath);
    if (!exe.isFile()) {
        error = "There is no " + std::string(kGameExecutable) + " in the game folder " + gameFolder + ".";
        return false;
    }

    QProcess process;
    process.setWorkingDirectory(exe.absolutePath());
#ifdef _WIN32
    // Started by bare name from the game folder as the current directory.
    process.setProgram(exe.fileName());
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = SW_SHOWMINIMIZED;
    });
#else
    const QString wine = QStandardPaths::findExecutable("wine");
    if (wine.isEmpty()) {
        error = "wine was not found on the PATH; it is needed to start " + std::string(kGameExecutable) + ".";
        return false;
    }
    process.setProgram(wine);
    // Relative to the working directory, so the folder stays off the command line.
    process.setArguments({exe.fileName()});
#endif
#ifdef _WIN32
    const QString previous = QDir::currentPath();
    QDir::setCurrent(exe.absolutePath());
    const bool started = process.startDetached();
    QDir::setCurrent(previous);
#else
    const bool started = process.startDetached();
#endif
    if (!started) {
        error = process.errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace vantrel
