// Lets GL benchmarks create a Qt application lazily, from the program's own
// arguments, only when one of them runs.
#pragma once

namespace vantrel::bench {

void KeepArgs(int argc, char** argv);
int& KeptArgc();
char** KeptArgv();

}  // namespace vantrel::bench
