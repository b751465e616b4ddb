/*
 * Enters the event loop only if Start succeeds; otherwise exits with 1.
 */
#include "app/vantrel_application.h"

int main(int argc, char** argv) {
    vantrel::VantrelApplication app(argc, argv);
    if (!app.Start()) return 1;
    return app.exec();
}
