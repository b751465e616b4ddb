// VantrelApplication: the Qt application. Start builds and shows the main
// window; About is the application's own command.
#pragma once

#include <QApplication>

#include <memory>

class QWidget;

namespace vantrel {

class MainWindow;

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
    std::unique_ptr<MainWindow> mainWindow_;
};

}  // namespace vantrel
