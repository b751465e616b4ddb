// The tool's arguments as UTF-8 and its standard streams as plain bytes, so it
// takes the same file names and prints the same bytes on every system.
#pragma once

#include "commands.h"

namespace vantrel::tool {

// Sets up the standard streams and returns every argument after the program's name.
Args StartProcess(int argc, char** argv);

}  // namespace vantrel::tool
