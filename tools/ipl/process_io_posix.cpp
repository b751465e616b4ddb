// StartProcess on POSIX: arguments are bytes already and streams untranslated.
#include "process_io.h"

#include "commands.h"

namespace vantrel::tool {

Args StartProcess(int argc, char** argv) { return Args(argv + 1, argv + argc); }

}  // namespace vantrel::tool
