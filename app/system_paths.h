// File paths between the system and Qt. The model's file functions take a
// path as the system spells it: on Linux its bytes, which a QString cannot
// hold when they are no UTF-8 (Qt reads them as UTF-8 and puts U+FFFD in),
// on Windows UTF-8, which keeps every letter. So paths from the command line
// and from a drop go to the file functions without passing through a QString;
// app/file_paths.h converts the paths that Qt does hold.
#pragma once

#include <QString>

#include <string>
#include <vector>

class QUrl;

namespace vantrel {

// The files named on the command line, absolute from the folder the program
// was started in; `argc` and `argv` as QApplication left them (its own
// options taken out). On Windows, where argv has lost the letters beyond the
// code page, Qt's arguments instead.
std::vector<std::string> CommandLineFiles(int argc, char** argv);

// The path of a file:// URL, its percent-encoded bytes decoded as they are.
std::string LocalFileOfUrl(const QUrl& url);

}  // namespace vantrel
