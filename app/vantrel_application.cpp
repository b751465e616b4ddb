#include "app/vantrel_application.h"

#include "app/about_dialog.h"
#include "app/app_icon.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "ui/node_editor_factory.h"

namespace vantrel {

VantrelApplication::VantrelApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("vantrel");
    // Our own name for the settings' home: HKCU\Software\Vantrel\vantrel on Windows,
    // ~/.config/Vantrel/vantrel.conf elsewhere.
    setOrganizationName("Vantrel");
    setWindowIcon(ApplicationIcon());
}

VantrelApplication::~VantrelApplication() = default;

bool VantrelApplication::Start() {
    mainWindow_ = CreateMainWindow(ProgramFolderOfExecutable(), &CreateNodeEditor);
    mainWindow_->show();
    return true;
}

void VantrelApplication::OnAppAbout(QWidget* mainWindow) {
    AboutDialog about(mainWindow);
    about.exec();
}

}  // namespace vantrel
