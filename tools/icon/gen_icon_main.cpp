// vantrel-gen-icon OUT.ico: writes the application's icon (app/app_icon.cpp's
// drawing) as the Windows icon file the Windows build's resources take.
// vantrel-gen-icon --check FILE.ico: exits 0 when FILE holds that drawing,
// pixel for pixel, at every size; 1 when it does not.
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

#include "icon_file.h"

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fputs("usage: vantrel-gen-icon OUT.ico | --check FILE.ico\n", stderr);
        return 2;
    }
    // Drawing needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::vector<QImage> images = vantrel::icon::ApplicationIconImages();
    QFile file(QString::fromLocal8Bit(argv[argc - 1]));
    if (check) {
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "vantrel-gen-icon: cannot read %s\n", argv[2]);
            return 2;
        }
        if (vantrel::icon::IconFileImages(file.readAll()) == images) return 0;
        std::fprintf(stderr, "vantrel-gen-icon: %s is not the application's icon as drawn now; "
                             "write it again with vantrel-gen-icon\n", argv[2]);
        return 1;
    }
    if (!file.open(QIODevice::WriteOnly) || file.write(vantrel::icon::IconFileBytes(images)) < 0 || !file.flush()) {
        std::fprintf(stderr, "vantrel-gen-icon: cannot write %s\n", argv[1]);
        return 2;
    }
    return 0;
}
