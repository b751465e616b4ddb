#include "app/game_output.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace vantrel {

// The game gets the editor's own handle of a file opened for deletion on
// close: Windows deletes it once the last handle goes, the game's or the
// editor's, even when either is killed.
struct GameOutput::Data {
    HANDLE file = INVALID_HANDLE_VALUE;
};

GameOutput::GameOutput() : d_(std::make_unique<Data>()) {}
GameOutput::~GameOutput() { Close(); }

bool GameOutput::Open() {
    // A unique name; the file is opened again below once Qt has let it go,
    // which its temporary file does only when destroyed.
    QString name;
    {
        QTemporaryFile made(QDir::tempPath() + "/vantrel-game-XXXXXX.log");
        made.setAutoRemove(false);
        if (!made.open()) return false;
        name = made.fileName();
    }
    const std::wstring native = QDir::toNativeSeparators(name).toStdWString();
    d_->file = CreateFileW(native.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (d_->file == INVALID_HANDLE_VALUE) {
        QFile::remove(name);
        return false;
    }
    return true;
}

void GameOutput::Attach(QProcess& process) {
    if (d_->file == INVALID_HANDLE_VALUE) return;
    // No pipes of Qt's own: the file takes the game's output and errors.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    const HANDLE file = d_->file;
    auto before = process.createProcessArgumentsModifier();
    process.setCreateProcessArgumentsModifier([before, file](QProcess::CreateProcessArguments* args) {
        if (before) before(args);
        // Inheritable only for this start, so that no later child keeps the file.
        SetHandleInformation(file, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
        args->startupInfo->dwFlags |= STARTF_USESTDHANDLES;
        args->startupInfo->hStdOutput = file;
        args->startupInfo->hStdError = file;
        args->inheritHandles = true;
    });
}

void GameOutput::Started() {
    if (d_->file != INVALID_HANDLE_VALUE) SetHandleInformation(d_->file, HANDLE_FLAG_INHERIT, 0);
}

std::string GameOutput::ReadAndClose() {
    std::string text;
    if (d_->file != INVALID_HANDLE_VALUE) {
        LARGE_INTEGER start{};
        if (SetFilePointerEx(d_->file, start, nullptr, FILE_BEGIN)) {
            char buffer[4096];
            DWORD got = 0;
            while (ReadFile(d_->file, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
        }
    }
    Close();
    return text;
}

void GameOutput::Close() {
    Started();
    if (d_->file != INVALID_HANDLE_VALUE) CloseHandle(d_->file);
    d_->file = INVALID_HANDLE_VALUE;
}

}  // namespace vantrel
