// RelayConsoleOutput on Windows: a console decodes the bytes of each write in
// its own code page, so UTF-8 shows as two wrong letters for each ä. Standard
// output and error, where they are the console, are turned into one pipe
// instead (one, so that their lines keep their order); a thread reads it,
// keeps a letter that a write cut in two until its end comes, and writes the
// text to the console as UTF-16. The console's code page stays as it was.
#include "console_output.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace vantrel::tool {

namespace {

HANDLE ConsoleOf(std::FILE* stream) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// How much of `bytes` ends on a whole UTF-8 letter: all but a lead byte and
// the continuation bytes after it that its letter still lacks.
std::size_t WholeLetters(const std::string& bytes) {
    const std::size_t size = bytes.size();
    for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

void WriteText(HANDLE console, const std::string& bytes) {
    if (bytes.empty()) return;
    // Bytes that are no UTF-8 show as U+FFFD.
    const int size = static_cast<int>(bytes.size());
    const int count = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(count), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, text.data(), count);
    for (const wchar_t* at = text.data(); count > 0 && at < text.data() + text.size();) {
        DWORD written = 0;
        const DWORD left = static_cast<DWORD>(text.data() + text.size() - at);
        if (!::WriteConsoleW(console, at, left, &written, nullptr) || written == 0) return;
        at += written;
    }
}

std::thread relay;
int relayed[2] = {-1, -1};  // the descriptors turned into the pipe

// Runs at exit: closing the pipe's writing ends lets the thread write the rest and end.
void FinishRelay() {
    std::fflush(stdout);
    std::fflush(stderr);
    for (const int fd : relayed)
        if (fd >= 0) _close(fd);
    if (relay.joinable()) relay.join();
}

}  // namespace

void RelayConsoleOutput() {
    HANDLE console = ConsoleOf(stdout);
    const bool out = console != nullptr;
    const HANDLE errorConsole = ConsoleOf(stderr);
    const bool err = errorConsole != nullptr;
    if (!out && !err) return;
    if (!out) console = errorConsole;
    // A handle of the thread's own: the descriptors' go with them below.
    const HANDLE self = ::GetCurrentProcess();
    if (!::DuplicateHandle(self, console, self, &console, 0, FALSE, DUPLICATE_SAME_ACCESS)) return;
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, nullptr, 0)) {
        ::CloseHandle(console);
        return;
    }
    const int pipe = _open_osfhandle(reinterpret_cast<intptr_t>(writeEnd), _O_BINARY);
    if (pipe < 0) {
        ::CloseHandle(readEnd);
        ::CloseHandle(writeEnd);
        ::CloseHandle(console);
        return;
    }
    // Written as they come, as a console takes them, not held back in a buffer.
    if (out) {
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        if (_dup2(pipe, _fileno(stdout)) == 0) relayed[0] = _fileno(stdout);
    }
    if (err) {
        std::setvbuf(stderr, nullptr, _IONBF, 0);
        if (_dup2(pipe, _fileno(stderr)) == 0) relayed[1] = _fileno(stderr);
    }
    _close(pipe);
    relay = std::thread([readEnd, console] {
        std::string pending;
        char buffer[4096];
        DWORD read = 0;
        while (::ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0) {
            pending.append(buffer, read);
            const std::size_t whole = WholeLetters(pending);
            WriteText(console, pending.substr(0, whole));
            pending.erase(0, whole);
        }
        WriteText(console, pending);
        ::CloseHandle(readEnd);
        ::CloseHandle(console);
    });
    std::atexit(FinishRelay);
}

}  // namespace vantrel::tool
