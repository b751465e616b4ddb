#include "app/game_launcher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "app/file_paths.h"
#include "app/path_case.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vantrel {

namespace {
constexpr char kGameExecutable[] = "gta-vc.exe";
// How long after the start an end with an error still counts as a failed start.
constexpr int kEarlyFailureMs = 5000;
}  // namespace

bool StartGame(const std::string& gameFolder, std::string& error, GameFailure onEarlyFailure) {
    const QString exePath = FromStdPath(ResolvePathIgnoringCase(gameFolder, kGameExecutable));
    const QFileInfo exe(exePath);
    if (!exe.isFile()) {
        error = "There is no " + std::string(kGameExecutable) + " in the game folder " + gameFolder + ".";
        return false;
    }

    // The process is never deleted: deleting a QProcess ends what it started,
    // and the game must outlive the editor. Its output goes to a file, not a
    // pipe that would close with the editor.
    auto* process = new QProcess;
    process->setWorkingDirectory(exe.absolutePath());
#ifdef _WIN32
    // Started by bare name from the game folder as the current directory.
    process->setProgram(exe.fileName());
    process->setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = SW_SHOWMINIMIZED;
    });
#else
    const QString wine = QStandardPaths::findExecutable("wine");
    if (wine.isEmpty()) {
        delete process;
        error = "wine was not found on the PATH; it is needed to start " + std::string(kGameExecutable) + ".";
        return false;
    }
    process->setProgram(wine);
    // Relative to the working directory, so the folder stays off the command line.
    process->setArguments({exe.fileName()});
#endif
    auto* output = new QTemporaryFile(QDir::tempPath() + "/vantrel-game-XXXXXX.log", process);
    if (output->open()) {
        output->close();
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setStandardOutputFile(output->fileName());
    }
#ifdef _WIN32
    const QString previous = QDir::currentPath();
    QDir::setCurrent(exe.absolutePath());
    process->start();
    QDir::setCurrent(previous);
#else
    process->start();
#endif
    if (!process->waitForStarted(10000)) {
        error = process->errorString().toStdString();
        delete process;
        return false;
    }

    // An end with an error soon after the start is a failed start: say so.
    auto* watch = new QTimer(process);
    watch->setSingleShot(true);
    const QMetaObject::Connection ended = QObject::connect(
        process, &QProcess::finished, process,
        [process, output, watch, onEarlyFailure](int code, QProcess::ExitStatus status) {
            const bool early = watch->isActive();
            watch->stop();
            if (!early || (status == QProcess::NormalExit && code == 0) || !onEarlyFailure) return;
            QFile log(output->fileName());
            std::string text = log.open(QIODevice::ReadOnly) ? log.readAll().trimmed().toStdString() : std::string();
            if (text.empty()) {
                text = status == QProcess::CrashExit ? "The process crashed."
                                                     : "It ended with exit code " + std::to_string(code) + ".";
            }
            onEarlyFailure(text);
        });
    QObject::connect(watch, &QTimer::timeout, process, [process, ended] { QObject::disconnect(ended); });
    watch->start(kEarlyFailureMs);
    return true;
}

}  // namespace vantrel
