// The sample game folder's gta-vc.exe: the sample holds no game, so Save and
// Run starts this stand-in, which says what it is and ends at once with
// success. Built for the system the editor is built for, so it needs no wine.
#include <cstdio>

int main() {
    std::puts("The sample game's stand-in ran: the sample folder holds no game. "
              "To start your game, choose its gta-vc.exe in File > Options.");
    return 0;
}
