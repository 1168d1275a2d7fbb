// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the tests that link the core alone: no widget library, no display.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
