// The file commands of the File menu and the toolbar: New, Load, Import,
// Export, Save and Run. They act on the workspace's document, show a progress
// dialog while they read or write, and tell the user when a file cannot be
// read or written.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace vantrel {

class EditorWorkspace;
class ProgressDialog;

// The game's own path file, relative to the game folder.
inline constexpr char kGamePathFile[] = "data/maps/paths.ipl";

class FileCommands {
public:
    // Dialogs open over `dialogParent`: the view, or what stands in its place.
    FileCommands(EditorWorkspace& workspace, QWidget& dialogParent)
        : workspace_(workspace), dialogParent_(dialogParent) {}

    void OnNew();
    void OnLoad();
    void OnImport();
    void OnExport();
    void OnSaveAndRun();

    // Told, after a command that read or wrote a file, the file the network
    // now stands for: the game's or an imported or exported one; empty after
    // New, and while nothing was read or written ("untitled").
    std::function<void(const std::string& file)> fileChanged;
    const std::string& File() const { return file_; }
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
    // True when the network has no errors, or the user says Yes to saving
    // and running it anyway.
    bool ConfirmErrors();
    // Copies the file at `path`, if there is one, to path + ".bak".
    bool KeepBackup(const std::string& path, std::string& error);

    EditorWorkspace& workspace_;
    QWidget& dialogParent_;
    void SetFile(const std::string& file);

    QPointer<ProgressDialog> progress_;
    std::string file_;
};

}  // namespace vantrel
