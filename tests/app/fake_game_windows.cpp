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

int main(int argc, char** argv) {
    char buffer[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    std::string marker = buffer;
    marker = marker.substr(0, marker.find_last_of('\\') + 1) + "game-ran.txt";

    GetCurrentDirectoryA(MAX_PATH, buffer);
    std::string folder = buffer;
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    const bool minimised = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 && startup.wShowWindow == SW_SHOWMINIMIZED;

    if (FILE* out = std::fopen(marker.c_str(), "wb")) {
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
