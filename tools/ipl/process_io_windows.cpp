// StartProcess on Windows: argv is in the ANSI code page, so the arguments are
// taken again from the wide command line; stdout and stderr go binary so a
// line ends in "\n" alone, as on Linux. A console shows the UTF-8 the tool
// writes in the console's own code page (437, 850 ...), so it takes UTF-8 for
// the run; a file or a pipe gets the bytes as they are.
#include "process_io.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace vantrel::tool {

namespace {

std::string Utf8(const wchar_t* wide) {
    const int length = static_cast<int>(std::wcslen(wide));
    if (length == 0) return {};
    const int count = ::WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(count), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, length, text.data(), count, nullptr, nullptr);
    return text;
}

bool IsConsole(std::FILE* stream) {
    DWORD mode = 0;
    return ::GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))), &mode) != 0;
}

// The console's own code page, given back when the tool ends; 0: none taken.
UINT consoleCodePage = 0;

void RestoreConsoleCodePage() {
    if (consoleCodePage == 0) return;
    // What is still buffered is written in UTF-8 first.
    std::fflush(stdout);
    std::fflush(stderr);
    ::SetConsoleOutputCP(consoleCodePage);
}

// Ctrl+C and a closed window end the tool too.
BOOL WINAPI OnConsoleEnd(DWORD) {
    RestoreConsoleCodePage();
    return FALSE;
}

void WriteUtf8ToConsole() {
    if (!IsConsole(stdout) && !IsConsole(stderr)) return;
    const UINT page = ::GetConsoleOutputCP();
    if (page == CP_UTF8 || !::SetConsoleOutputCP(CP_UTF8)) return;
    consoleCodePage = page;
    // Whole buffers, not a write a byte: the console decodes each write on
    // its own, and a letter cut between two shows as two wrong ones.
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    std::setvbuf(stderr, nullptr, _IOFBF, 1 << 16);
    std::atexit(RestoreConsoleCodePage);
    ::SetConsoleCtrlHandler(OnConsoleEnd, TRUE);
}

}  // namespace

Args StartProcess(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    WriteUtf8ToConsole();
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return Args(argv + 1, argv + argc);
    Args args;
    for (int i = 1; i < count; ++i) args.push_back(Utf8(wide[i]));
    ::LocalFree(wide);
    return args;
}

// Where the editor keeps its data (Qt's AppDataLocation), so that each offers
// what the other's killed saves left.
std::string DefaultDataFolder() {
    const wchar_t* roaming = ::_wgetenv(L"APPDATA");
    return roaming && *roaming ? Utf8(roaming) + "/Local AppWizard-Generated Applications/vantrel" : std::string();
}

}  // namespace vantrel::tool
