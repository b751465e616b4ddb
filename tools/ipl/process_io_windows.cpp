// StartProcess on Windows: argv is in the ANSI code page, so the arguments are
// taken again from the wide command line; stdout and stderr go binary so a
// line ends in "\n" alone, as on Linux; a console gets the text as letters
// (console_output_windows.cpp).
#include "process_io.h"

#include "console_output.h"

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

}  // namespace

Args StartProcess(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    RelayConsoleOutput();
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return Args(argv + 1, argv + argc);
    Args args;
    for (int i = 1; i < count; ++i) args.push_back(Utf8(wide[i]));
    ::LocalFree(wide);
    return args;
}

}  // namespace vantrel::tool
