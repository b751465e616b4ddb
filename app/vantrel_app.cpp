/*
 * Sets the application's identity, then creates and shows the main window, which it owns until it
 * ends.
 */
#include "app/vantrel_app.h"

#include "app/about_dialog.h"
#include "app/app_icon.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "ui/node_editor_factory.h"

namespace vantrel {

// Qt keeps the reference to argc, so argc and argv must outlive the application.
CVantrelApp::CVantrelApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("vantrel");
    setOrganizationName("Local AppWizard-Generated Applications");
    setWindowIcon(ApplicationIcon());
}

CVantrelApp::~CVantrelApp() = default;

bool CVantrelApp::InitInstance() {
    mainFrame_ = CreateMainFrame(ProgramFolderOfExecutable(), &CreateNodeEditor);
    mainFrame_->show();
    return true;
}

void CVantrelApp::OnAppAbout(QWidget* mainWindow) {
    // Lives on the stack, since exec returns only once the box is closed.
    CAboutDlg about(mainWindow);
    about.exec();
}

}  // namespace vantrel
