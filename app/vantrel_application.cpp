#include "app/vantrel_application.h"

#include "app/about_dialog.h"
#include "app/app_icon.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "ui/node_editor_factory.h"

namespace vantrel {

VantrelApplication::VantrelApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("vantrel");
    setOrganizationName("Local AppWizard-Generated Applications");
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
