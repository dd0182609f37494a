// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Runs the window's tests headless: Qt's offscreen platform with a screen as
// large as a desktop's (the character stands at 800, 500) and a small one
// of 800 x 600 beside it, and a private runtime folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    char runtimeTemplate[] = "/tmp/velmor-gui-tests-XXXXXX";
    const char* runtime = ::mkdtemp(runtimeTemplate);
    if (runtime == nullptr) return 2;
    qputenv("XDG_RUNTIME_DIR", runtime);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const std::string screens = std::string(runtime) + "/screens.json";
        // A desktop's screen first, and a small one beside it.
        std::ofstream(screens) << R"({"screens":[{"name":"s","x":0,"y":0,"width":1280,"height":1024},)"
                                  R"({"name":"small","x":1280,"y":0,"width":800,"height":600}]})";
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + screens.c_str());
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    QDir(QString::fromLocal8Bit(runtime)).removeRecursively();
    return result;
}
