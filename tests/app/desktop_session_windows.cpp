// The forms of desktop_session.h's functions on Windows: windows found with
// EnumWindows, input sent as the keyboard and mouse send it (SendInput).
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "tests/support/windows_input.h"
#include "desktop_session.h"

namespace vantrel::test {

namespace {

// Handed to Visit as the LPARAM of EnumWindows. The title is only pointed to, so the caller's
// string must last until the enumeration ends.
struct Search {
    DWORD pid;
    const char* title;
    std::vector<unsigned long> found;
};

// Adds each match, hidden windows included. At most 255 characters of a title are read, so a
// longer one never matches.
BOOL CALLBACK Visit(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char title[256] = {};
    GetWindowTextA(window, title, sizeof title);
    // Window handles have 32 significant bits even in a 64-bit process, so they fit Windows'
    // 32-bit unsigned long, and Handle can turn them back.
    if (owner == search->pid && std::strcmp(title, search->title) == 0)
        search->found.push_back(static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(window)));
    // TRUE keeps the enumeration going: a process may have several windows of the same title, and
    // FindProcessWindows wants them all.
    return TRUE;
}

HWND Handle(unsigned long window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

// The virtual key of an X keysym name, for the names the tests use.
WORD VirtualKeyOf(const char* name) {
    const std::string n = name;
    // A letter's or digit's virtual key is its upper-case character code: "f" gives 'F', 0x46.
    if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0])))
        return static_cast<WORD>(std::toupper(static_cast<unsigned char>(n[0])));
    const struct {
        const char* name;
        WORD key;
    } named[] = {
        {"Alt_L", VK_LMENU},      {"Alt_R", VK_RMENU},        {"Shift_L", VK_LSHIFT}, {"Shift_R", VK_RSHIFT},
        {"Control_L", VK_LCONTROL}, {"Control_R", VK_RCONTROL}, {"Return", VK_RETURN},  {"Escape", VK_ESCAPE},
        {"Down", VK_DOWN},        {"Up", VK_UP},              {"Left", VK_LEFT},      {"Right", VK_RIGHT},
        {"Home", VK_HOME},        {"End", VK_END},            {"Delete", VK_DELETE},  {"Tab", VK_TAB},
    };
    for (const auto& k : named)
        if (n == k.name) return k.key;
    return 0;
}

void Send(std::vector<INPUT> inputs) { SendInputs(std::move(inputs)); }

}  // namespace

std::vector<unsigned long> FindProcessWindows(std::int64_t pid, const char* title) {
    Search search{static_cast<DWORD>(pid), title, {}};
    // EnumWindows makes its calls to Visit before it returns, so a local Search will do.
    EnumWindows(&Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

unsigned long FindProcessWindow(std::int64_t pid, const char* title) {
    const std::vector<unsigned long> all = FindProcessWindows(pid, title);
    return all.empty() ? 0 : all.front();
}

bool WindowIsViewable(unsigned long window) { return IsWindowVisible(Handle(window)) != FALSE; }

QRect ScreenRect(unsigned long window) {
    // The client area, as the X server's window of a Qt top level is.
    RECT client;
    if (!GetClientRect(Handle(window), &client)) return {};
    // A client rectangle starts at (0, 0) in its own coordinates. Only the origin needs turning
    // into a screen position; the size stays as it is.
    POINT origin{0, 0};
    ClientToScreen(Handle(window), &origin);
    return {origin.x, origin.y, client.right - client.left, client.bottom - client.top};
}

bool XTestAvailable() { return true; }  // SendInput is always there

void MoveTo(int x, int y) { SetCursorPos(x, y); }

void ClickAt(int x, int y) {
    // The button inputs are given no position: the click lands wherever the pointer is, so the
    // move comes first.
    MoveTo(x, y);
    Send({MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)});
}

void TurnWheel(int notches) {
    // A turn towards the user is negative: -2 notches make -240, which wraps in the DWORD and is
    // read back as signed.
    Send({MouseInput(MOUSEEVENTF_WHEEL, static_cast<DWORD>(notches * WHEEL_DELTA))});
}

// {"Alt_L", "f"} becomes Alt down, F down, F up, Alt up, handed over as one batch.
void PressChord(const std::vector<const char*>& keysyms) {
    std::vector<INPUT> inputs;
    for (const char* name : keysyms) inputs.push_back(KeyInput(VirtualKeyOf(name), true));
    for (auto it = keysyms.rbegin(); it != keysyms.rend(); ++it) inputs.push_back(KeyInput(VirtualKeyOf(*it), false));
    Send(inputs);
}

}  // namespace vantrel::test
