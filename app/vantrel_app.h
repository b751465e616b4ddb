// CVantrelApp: the Qt application. InitInstance builds and shows the main
// window; About is the application's own command.
#pragma once

#include <QApplication>

#include <memory>

class QWidget;

namespace vantrel {

class CMainFrame;

class CVantrelApp : public QApplication {
    Q_OBJECT
public:
    CVantrelApp(int& argc, char** argv);
    ~CVantrelApp() override;

    bool InitInstance();
    CMainFrame* mainFrame() const { return mainFrame_.get(); }

    // The About box, modal over `mainWindow`.
    static void OnAppAbout(QWidget* mainWindow);

private:
    std::unique_ptr<CMainFrame> mainFrame_;
};

}  // namespace vantrel
