// Text that Windows programs wrote in the system's ANSI code page (Notepad's
// "ANSI"): config.cfg edited by hand. The system's code page, not the
// process's, which the program's manifest makes UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// `bytes` as UTF-8: unchanged when they are UTF-8 already, otherwise read in
// the system's ANSI code page.
std::string Utf8FromUtf8OrSystemAnsi(std::string_view bytes);

}  // namespace vantrel
