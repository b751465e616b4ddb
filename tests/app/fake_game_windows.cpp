// A stand-in for the game's executable in the Windows Save and Run tests.
// Writes game-ran.txt beside itself: the folder it was started in (with a
// trailing separator), the name it was started by, and whether it was asked
// to show its window minimised. With VANTREL_FAKE_GAME_ERROR set it prints
// that text as an error and ends with status 1, as a game that cannot start.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The folder written in UTF-8; wide calls throughout, so that any letter survives.
std::string Utf8(const std::wstring& wide) {
    const int length = static_cast<int>(wide.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, out.data(), size, nullptr, nullptr);
    return out;
}

int main(int argc, char** argv) {
    wchar_t buffer[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    std::wstring marker = buffer;
    marker = marker.substr(0, marker.find_last_of(L'\\') + 1) + L"game-ran.txt";

    GetCurrentDirectoryW(MAX_PATH, buffer);
    std::string folder = Utf8(buffer);
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    const bool minimised = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 && startup.wShowWindow == SW_SHOWMINIMIZED;

    if (FILE* out = _wfopen(marker.c_str(), L"wb")) {
        std::fprintf(out, "%s\n%s\n%d\n%s\n", folder.c_str(), argc > 0 ? argv[0] : "", argc,
                     minimised ? "minimised" : "shown");
        std::fclose(out);
    }
    if (const char* error = std::getenv("VANTREL_FAKE_GAME_ERROR")) {
        std::fprintf(stderr, "%s\n", error);
        return 1;
    }
    return 0;
}
