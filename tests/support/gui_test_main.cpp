#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (how the build finds the suites to register) runs
    // none, and so needs no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    // Qt's own file dialogs, which the tests drive as widgets; Windows' own
    // would be windows of another kind.
    qputenv("VANTREL_QT_FILE_DIALOGS", "1");
    QApplication::setApplicationName("vantrel");
    QApplication app(argc, argv);  // also sets the C locale from the environment
    // Settings the program remembers go to a folder of this run, never the user's.
    QTemporaryDir settings;
    if (!settings.isValid()) return 2;
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings.path());
    // So does the data folder, where saves written in place keep old contents.
    qputenv("XDG_DATA_HOME", settings.filePath("data").toUtf8());
    // Windows' native settings are the registry, which no path moves: files there too.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    return RUN_ALL_TESTS();
}
