// vantrel-ipl writing to a console: the console shows its letters, whatever
// its code page, and has its own code page back afterwards. (Into a file or a
// pipe the tool writes UTF-8 bytes, as the other tests and the comparison
// with the Linux build check.)
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring BesideTest(const std::wstring& name) {
    wchar_t self[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

// What the console shows, with its blank cells left out, for a message.
std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L' ' && (i + 1 == text.size() || text[i + 1] == L' ')) continue;
        if (text[i] < 0x80) narrow += static_cast<char>(text[i]);
        else narrow.append("<").append(std::to_string(static_cast<unsigned>(text[i]))).append(">");
    }
    return narrow;
}

// A console of this test's own, in a Western European code page, for the
// tool to inherit; gone again at the end.
class ToolOnAConsole : public testing::Test {
protected:
    void SetUp() override {
        ::FreeConsole();
        ASSERT_TRUE(::AllocConsole()) << ::GetLastError();
        SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
        console = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(console, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(::SetConsoleOutputCP(850));
        // Rows enough for the longest message below.
        ::SetConsoleScreenBufferSize(console, COORD{80, 300});
    }
    void TearDown() override {
        if (console != INVALID_HANDLE_VALUE) ::CloseHandle(console);
        ::FreeConsole();
    }

    // Runs the tool with its output and errors on the console; its exit code.
    DWORD Run(const std::wstring& arguments) {
        const std::wstring program = BesideTest(L"vantrel-ipl.exe");
        std::wstring line = L"\"" + program + L"\" " + arguments;
        STARTUPINFOW start = {};
        start.cb = sizeof(start);
        start.dwFlags = STARTF_USESTDHANDLES;
        start.hStdInput = nullptr;
        start.hStdOutput = console;
        start.hStdError = console;
        PROCESS_INFORMATION process = {};
        if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                              &process)) {
            ADD_FAILURE() << "the tool did not start: " << ::GetLastError();
            return ~0u;
        }
        ::WaitForSingleObject(process.hProcess, 60000);
        DWORD code = ~0u;
        ::GetExitCodeProcess(process.hProcess, &code);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        return code;
    }

    // Everything the console's screen shows.
    std::wstring Shown() {
        CONSOLE_SCREEN_BUFFER_INFO info = {};
        if (!::GetConsoleScreenBufferInfo(console, &info)) return {};
        std::wstring text(static_cast<std::size_t>(info.dwSize.X) * info.dwSize.Y, L' ');
        DWORD read = 0;
        ::ReadConsoleOutputCharacterW(console, text.data(), static_cast<DWORD>(text.size()), COORD{0, 0}, &read);
        text.resize(read);
        return text;
    }

    HANDLE console = INVALID_HANDLE_VALUE;
};

TEST_F(ToolOnAConsole, ShowsEveryLetterAndGivesTheCodePageBack) {
    // A file that is not there: its name comes back in the message, on standard error.
    const std::wstring name = L"St\u00e4dte \u00df \u6771\u4eac.ipl";
    EXPECT_EQ(Run(L"check \"" + name + L"\""), 2u);
    const std::wstring shown = Shown();
    EXPECT_NE(shown.find(L"St\u00e4dte \u00df"), std::wstring::npos)
        << "the console shows ä and ß as they are, not their UTF-8 bytes; it shows: " << Narrow(shown);
    EXPECT_EQ(shown.find(L"St\u251c\u00f1dte"), std::wstring::npos) << "UTF-8's two bytes of ä in code page 850";
    EXPECT_EQ(::GetConsoleOutputCP(), 850u) << "the console's code page is as it was";
}

// A message longer than the tool's reads of it, so that a read ends inside an
// ä (two bytes, after an odd number of ASCII ones): every one still whole.
TEST_F(ToolOnAConsole, KeepsALetterThatAReadCutsInTwo) {
    const std::wstring name(3000, L'\u00e4');
    EXPECT_EQ(Run(L"check " + name), 2u);
    const std::wstring shown = Shown();
    std::size_t letters = 0;
    for (const wchar_t c : shown) letters += c == L'\u00e4';
    EXPECT_GE(letters, 2000u) << Narrow(shown.substr(0, 400));
    EXPECT_EQ(shown.find(L'\ufffd'), std::wstring::npos) << "no letter shown as a broken one";
}

}  // namespace
