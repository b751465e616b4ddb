// vantrel-screenshot PID FILE: drives the editor process PID on this X
// display as a user would (a click on the view, File > Load, Ctrl+G to
// select an object, Home for Fit Network) and writes the part of the screen
// holding its main window and node editor to FILE as PNG. For
// scripts/screenshot.sh.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "desktop_session.h"

namespace {

using namespace vantrel::test;

QImage Shot(unsigned long window) {
    return QGuiApplication::primaryScreen()->grabWindow(static_cast<WId>(window)).toImage();
}

void Pause(int ms) {
    const QDeadlineTimer until(ms);
    while (!until.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vantrel-screenshot PID FILE.png\n");
        return 2;
    }
    const std::int64_t pid = std::atoll(argv[1]);
    if (!XTestAvailable()) {
        std::fprintf(stderr, "vantrel-screenshot: the X server has no XTest extension\n");
        return 1;
    }
    unsigned long window = 0;
    for (QDeadlineTimer until(60000); !until.hasExpired() && !(window && WindowIsViewable(window)); Pause(100))
        window = FindMainWindow(pid);
    if (!window) {
        std::fprintf(stderr, "vantrel-screenshot: no window of process %lld\n", static_cast<long long>(pid));
        return 1;
    }
    const QRect rect = ScreenRect(window);
    Pause(1000);  // the first frame
    const QImage before = Shot(window);
    ClickAt(rect.center().x(), rect.center().y());
    Pause(300);
    PressChord({"Alt_L", "f"});
    Pause(300);
    PressChord({"Down"});
    Pause(100);
    PressChord({"Return"});
    // The network is drawn when the picture changes.
    for (QDeadlineTimer until(60000); !until.hasExpired() && Shot(window) == before; Pause(200)) {
    }
    Pause(500);
    // Object 5 selected, so that the node editor lists its nodes.
    PressChord({"Control_L", "g"});
    Pause(500);
    PressChord({"5"});
    PressChord({"Return"});
    Pause(1000);
    // Back on the view (a single click selects nothing), then the whole town.
    ClickAt(rect.center().x(), rect.top() + rect.height() / 3);
    Pause(300);
    PressChord({"Home"});
    Pause(1000);
    // The windows on a plain ground, where they stand on the screen.
    QRect shown = rect;
    std::vector<unsigned long> windows = {window};
    for (unsigned long editor : FindProcessWindows(pid, "Main"))
        if (WindowIsViewable(editor)) {
            shown |= ScreenRect(editor);
            windows.push_back(editor);
        }
    QImage picture(shown.size(), QImage::Format_RGB32);
    picture.fill(QColor(216, 216, 216));
    QPainter painter(&picture);
    for (unsigned long w : windows) painter.drawImage(ScreenRect(w).topLeft() - shown.topLeft(), Shot(w));
    painter.end();
    if (!picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "vantrel-screenshot: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
