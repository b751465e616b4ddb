#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    QApplication::setApplicationName("vantrel");
    QApplication app(argc, argv);  // also sets the C locale from the environment
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
