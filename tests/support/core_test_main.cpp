#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
    // As QCoreApplication does: the C library's locale follows the environment.
    std::setlocale(LC_ALL, "");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
