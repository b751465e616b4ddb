/*
 * Holds the program's arguments in static storage, since QApplication needs argc and argv to
 * outlive it.
 */
#include "bench/bench_app.h"

namespace vantrel::bench {

namespace {
int g_argc = 0;
char** g_argv = nullptr;
}  // namespace

void KeepArgs(int argc, char** argv) {
    g_argc = argc;
    g_argv = argv;
}
int& KeptArgc() { return g_argc; }
char** KeptArgv() { return g_argv; }

}  // namespace vantrel::bench
