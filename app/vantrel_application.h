// VantrelApplication: the Qt application. Start builds and shows the main
// window, offers back the work of an editor that did not end, begins the
// recovery journal and imports the files named on the command line; About
// is the application's own command.
#pragma once

#include <QApplication>

#include <memory>

class QWidget;

namespace vantrel {

class MainWindow;
class SessionJournal;

class VantrelApplication : public QApplication {
    Q_OBJECT
public:
    VantrelApplication(int& argc, char** argv);
    ~VantrelApplication() override;

    bool Start();
    MainWindow* mainWindow() const { return mainWindow_.get(); }

    // The About box, modal over `mainWindow`.
    static void OnAppAbout(QWidget* mainWindow);

private:
    // The command line as QApplication left it, for the files it names.
    int& argc_;
    char** argv_;
    std::unique_ptr<MainWindow> mainWindow_;
    // Ends before the window whose document it journals; its end removes the journal.
    std::unique_ptr<SessionJournal> journal_;
};

}  // namespace vantrel
