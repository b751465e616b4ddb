/*
 * Wires journal and window together through callbacks that hold references, so both must outlive
 * any call.
 */
#include "app/window_journal.h"

#include <QStatusBar>

#include "app/file_commands.h"
#include "app/main_window.h"
#include "app/session_journal.h"

namespace vantrel {

void ConnectJournal(SessionJournal& journal, MainWindow& window) {
    FileCommands& files = window.fileCommands();
    journal.SetFile(files.File());
    // The capture copies the earlier handler before the assignment replaces it, so that one still
    // runs first.
    files.fileChanged = [shown = files.fileChanged, &journal](const std::string& file) {
        if (shown) shown(file);
        journal.SetFile(file);
    };
    journal.restored = [&files](const std::string& file) { files.RestoreFile(file); };
    journal.noted = [&window](const QString& note) { window.statusBar()->showMessage(note); };
}

}  // namespace vantrel
