// The file commands of the File menu and the toolbar: New, Load, Import,
// Export, Save, Save and Run. They act on the workspace's document, show a
// progress dialog while they read or write, keep backups
// of the game's file before it is replaced, ask before a file is replaced,
// and tell the user when a file cannot be read or written.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

#include "app/backup_generations.h"

class QWidget;

namespace vantrel {

class EditorWorkspace;
class ProgressDialog;

// The game's own path file, relative to the game folder.
inline constexpr char kGamePathFile[] = "data/maps/paths.ipl";

// What the Import and Export dialogs list: what one writes, the other shows.
QStringList PathFileFilters();

class FileCommands {
public:
    // Dialogs open over `dialogParent`: the view, or what stands in its place.
    FileCommands(EditorWorkspace& workspace, QWidget& dialogParent)
        : workspace_(workspace), dialogParent_(dialogParent) {}

    void OnNew();
    void OnLoad();
    void OnImport();
    void OnExport();
    // Writes the network over the game's file as Save and Run does, without
    // starting the game. True when the file was written.
    bool OnSave();
    void OnSaveAndRun();
    // Imports the file at `path` (as the system spells it: SystemPath) as
    // Import does, without a dialog (a file named at start, dropped on the
    // window, or chosen from the recent ones). True when it was read.
    bool ImportFile(const std::string& path);

    // Told, after a command that read or wrote a file, the file the network
    // now stands for: the game's or an imported or exported one; empty after
    // New, and while nothing was read or written ("untitled").
    std::function<void(const std::string& file)> fileChanged;
    // Told as a Load or Import begins to read the bytes it took from a file.
    std::function<void()> readStarting;
    const std::string& File() const { return file_; }
    // After a restore: the network stands for the file it stood for in the editor that went down.
    void RestoreFile(const std::string& file) { SetFile(file); }
    // Told a short note on what a command did, for the status bar.
    std::function<void(const QString& note)> noted;

    // The progress dialog of the current or latest read or write.
    ProgressDialog* progressDialog() const;

    // gameFolder + data/maps/paths.ipl as it exists on disk (letter case aside).
    std::string GamePathFile() const;

private:
    ProgressDialog* OpenProgress(const QString& title);
    // Parses `bytes` into the network by Load's or Import's rules. The caller
    // has read the file already, so an unreadable one clears nothing.
    void ReadIntoNetwork(const std::string& bytes, bool load, const QString& title);
    bool WriteNetwork(const std::string& path, std::string& error);
    void TellTruncated();
    // True unless writing would replace a file holding objects with an
    // empty network and the user says No.
    bool ConfirmEmptyWrite(const std::string& path);
    // True when the network has no errors, or the user says Yes to `going`
    // on anyway ("Save and Run", "Save").
    bool ConfirmErrors(const QString& going);
    // True when no change is left unwritten, or the user lets it go or has
    // it saved first; `then` ends what the question says of Save.
    bool MayReplaceChanges(const QString& then, const QString& name);
    // The checks, the backups and the write of Save and of Save and Run;
    // `notStarted` ends the messages of Save and Run's failures.
    bool WriteGameFile(const QString& going, const QString& notStarted);
    // Keeps the file at `path`, if there is one, as paths.ipl.bak and a dated
    // generation; says why and returns false when that fails.
    bool KeepBackups(const std::string& path, const QString& notStarted);

    EditorWorkspace& workspace_;
    QWidget& dialogParent_;
    void SetFile(const std::string& file);

    QPointer<ProgressDialog> progress_;
    std::string file_;
    BackupKeeper backups_;
    QString written_;  // what the latest write of the game's file did, for the status bar
};

}  // namespace vantrel
