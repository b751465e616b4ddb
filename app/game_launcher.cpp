#include "app/game_launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include "app/file_paths.h"
#include <memory>

#include "app/game_output.h"
#include "app/path_case.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vantrel {

namespace {
constexpr char kGameExecutable[] = "gta-vc.exe";
// How long after the start an end with an error still counts as a failed start.
constexpr int kEarlyFailureMs = 5000;

#ifndef _WIN32
// A program of this system (ELF, or a script with #!) that may be run as it
// is; anything else, a Windows program above all, goes through wine.
bool IsNativeProgram(const QFileInfo& exe) {
    if (!exe.isExecutable()) return false;
    QFile file(exe.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray start = file.read(4);
    return start == "\x7f" "ELF" || start.startsWith("#!");
}

// The wine that runs the game: the WINE variable's, as wine's own tools take it, or the PATH's.
QString FindWine(std::string& error) {
    const QString named = qEnvironmentVariable("WINE");
    const QString wine = QStandardPaths::findExecutable(named.isEmpty() ? QStringLiteral("wine") : named);
    if (wine.isEmpty()) {
        const std::string what = named.isEmpty() ? std::string("wine was not found on the PATH")
                                                 : "wine was not found where WINE names it (" + named.toStdString() + ")";
        error = what + "; it is needed to start " + kGameExecutable + ".";
    }
    return wine;
}
#endif
}  // namespace

bool StartGame(const std::string& gameFolder, std::string& error, GameEndedEarly onEarlyEnd) {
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
    if (IsNativeProgram(exe)) {
        process->setProgram(exe.absoluteFilePath());
    } else {
        const QString wine = FindWine(error);
        if (wine.isEmpty()) {
            delete process;
            return false;
        }
        process->setProgram(wine);
        // Relative to the working directory, so the folder stays off the command line.
        process->setArguments({exe.fileName()});
    }
#endif
    // Shared by the handlers below, which live as long as the process.
    auto output = std::make_shared<GameOutput>();
    if (output->Open()) output->Attach(*process);
#ifdef _WIN32
    const QString previous = QDir::currentPath();
    QDir::setCurrent(exe.absolutePath());
    process->start();
    QDir::setCurrent(previous);
#else
    process->start();
#endif
    const bool started = process->waitForStarted(10000);
    output->Started();
    if (!started) {
        error = process->errorString().toStdString();
        delete process;
        return false;
    }

    // An end with an error soon after the start is a failed start: say so.
    auto* watch = new QTimer(process);
    watch->setSingleShot(true);
    const QMetaObject::Connection ended = QObject::connect(
        process, &QProcess::finished, process,
        [output, watch, onEarlyEnd](int code, QProcess::ExitStatus status) {
            const bool early = watch->isActive();
            watch->stop();
            std::string text = QByteArray::fromStdString(output->ReadAndClose()).trimmed().toStdString();
            const bool failed = status != QProcess::NormalExit || code != 0;
            if (!early || !onEarlyEnd || (!failed && text.empty())) return;
            if (failed && text.empty()) {
                text = status == QProcess::CrashExit ? "The process crashed."
                                                     : "It ended with exit code " + std::to_string(code) + ".";
            }
            onEarlyEnd(failed, text);
        });
    // Past the early end, what the game says is no longer read.
    QObject::connect(watch, &QTimer::timeout, process, [output, ended] {
        QObject::disconnect(ended);
        output->Close();
    });
    watch->start(kEarlyFailureMs);
    return true;
}

}  // namespace vantrel
