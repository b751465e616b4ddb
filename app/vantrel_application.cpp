#include "app/vantrel_application.h"

#include "app/about_dialog.h"
#include "app/app_icon.h"
#include "app/main_window.h"
#include "app/session_journal.h"
#include "app/startup.h"
#include "app/system_paths.h"
#include "model/user_data_folder.h"
#include "app/window_journal.h"
#include "ui/node_editor_factory.h"

namespace vantrel {

VantrelApplication::VantrelApplication(int& argc, char** argv)
    : QApplication(argc, argv), argc_(argc), argv_(argv) {
    setApplicationName(kApplicationName);
    // Our own name for the settings' home: HKCU\Software\Vantrel\vantrel on Windows,
    // ~/.config/Vantrel/vantrel.conf elsewhere.
    setOrganizationName(kOrganisationName);
    setWindowIcon(ApplicationIcon());
}

VantrelApplication::~VantrelApplication() = default;

bool VantrelApplication::Start() {
    // Named relative to where the program was started, before start-up moves
    // the current directory to the program's folder.
    const std::vector<std::string> files = CommandLineFiles(argc_, argv_);

    mainWindow_ = CreateMainWindow(ProgramFolderOfExecutable(), &CreateNodeEditor);
    mainWindow_->show();
    journal_ = std::make_unique<SessionJournal>(RecoveryFolder(), mainWindow_->workspace().Document());
    ConnectJournal(*journal_, *mainWindow_);
    journal_->Start(mainWindow_.get());
    for (const std::string& file : files) mainWindow_->fileCommands().ImportFile(file);
    return true;
}

void VantrelApplication::OnAppAbout(QWidget* mainWindow) {
    AboutDialog about(mainWindow);
    about.exec();
}

}  // namespace vantrel
