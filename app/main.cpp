#include "app/vantrel_app.h"

int main(int argc, char** argv) {
    vantrel::CVantrelApp app(argc, argv);
    if (!app.InitInstance()) return 1;
    return app.exec();
}
