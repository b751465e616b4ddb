/*
 * Defines the relay as an empty call that leaves both streams untouched.
 */
#include "console_output.h"

namespace vantrel::tool {

void RelayConsoleOutput() {}

}  // namespace vantrel::tool
