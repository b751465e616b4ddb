// The tool's output on a console: shown as the letters its UTF-8 holds,
// whatever the console's code page (437, 850 ...). Output into a file or a
// pipe stays the same bytes on every system.
#pragma once

namespace vantrel::tool {

// On Windows: standard output and error, where they are a console, go to it
// through WriteConsoleW from here on, in the order written. Elsewhere: nothing
// to do, a terminal takes UTF-8.
void RelayConsoleOutput();

}  // namespace vantrel::tool
