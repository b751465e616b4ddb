// The main window and the session journal told of each other: the journal
// keeps the file the network stands for, a restore gives it back to the
// title, and what the journal has to say goes into the status bar.
#pragma once

namespace vantrel {

class MainWindow;
class SessionJournal;

// Before the journal starts.
void ConnectJournal(SessionJournal& journal, MainWindow& window);

}  // namespace vantrel
