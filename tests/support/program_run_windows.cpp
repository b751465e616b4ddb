// RunToFiles through CreateProcessW, with each argument quoted so that the
// C runtime's parser gives it back unchanged.
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "tests/support/program_run.h"

namespace vantrel::test {

namespace {

std::wstring Wide(const std::string& text) {
    // MultiByteToWideChar treats a length of zero as an error, so empty text is answered here.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The first call measures and the second converts. As the length is passed explicitly, the
    // count includes no terminator.
    const int count = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(count), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), count);
    return wide;
}

// Backslashes count only before a quote: doubled there, and one more escapes the quote.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
    // Quoted even when not needed, so that an empty argument survives and spaces do not split one.
    line += L'"';
    std::size_t slashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        // Backslashes are held back until the next character shows what they mean. For a\"b one is
        // pending at the quote, so three are written and then the quote; for a\b the single one
        // goes out unchanged.
        line.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
        slashes = 0;
        line += c;
    }
    line.append(2 * slashes, L'\\');
    line += L'"';
}

std::wstring Resolved(const std::string& program) {
    if (program.find_first_of("/\\") != std::string::npos) return Wide(program);
    wchar_t self[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder(self, length);
    // The separator stays, so the bare name can be appended directly.
    folder.erase(folder.find_last_of(L"/\\") + 1);
    return folder + Wide(program);
}

HANDLE Inheritable(const std::wstring& path, DWORD access, DWORD disposition) {
    // The TRUE marks the handle inheritable; without it the child could not use it as a standard
    // stream.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int RunToFiles(const std::string& program, const std::vector<std::string>& args, const std::string& outPath,
               const std::string& errPath, std::string& why) {
    // The resolved path serves as the application name and as the first argument, so Windows does
    // not have to work out the program from the command line.
    const std::wstring path = Resolved(program);
    // Kept in a writable string because CreateProcessW may modify the command line buffer it is
    // given.
    std::wstring line;
    AppendQuoted(line, path);
    for (const std::string& arg : args) {
        line += L' ';
        AppendQuoted(line, Wide(arg));
    }
    const HANDLE in = Inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
    const HANDLE out = Inheritable(Wide(outPath), GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = Inheritable(Wide(errPath), GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Makes the three handles below count; it also needs handle inheritance switched on in the
    // CreateProcessW call.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    int result = -1;
    if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
        why = "cannot open the output files, error " + std::to_string(::GetLastError());
    } else if (!::CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                 &startup, &process)) {
        why = "error " + std::to_string(::GetLastError());
    } else {
        DWORD code = 0;
        if (::WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
            ::GetExitCodeProcess(process.hProcess, &code)) {
            // The unsigned code becomes signed: 0xC0000005 comes back as -1073741819.
            result = static_cast<int>(code);
        } else {
            why = "lost track of it, error " + std::to_string(::GetLastError());
        }
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    // Reached on success and failure alike, after the wait; these are the parent's own handles,
    // and the child has its inherited ones.
    for (const HANDLE handle : {in, out, err}) {
        if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    }
    return result;
}

}  // namespace vantrel::test
