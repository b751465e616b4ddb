// A started shell: a program folder holding config.cfg, a game folder with
// gta-vc.exe, and the main window built from them with recording node
// editors, shown and exposed.
#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>

#include "app/main_window.h"
#include "app/startup.h"
#include "tests/support/fake_node_editor.h"
#include "tests/support/modal_answers.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {

class ShellFixture : public testing::Test {
protected:
    void SetUp() override {
        WriteWhole(game.File("gta-vc.exe"), "");
        WriteWhole(program.File("config.cfg"), game.Path());
        StartShell();
    }

    void StartShell() {
        frame = std::make_unique<MainWindow>();
        panels.InstallOn(*frame->view());
        StartView(*frame->view(), program.Path(), frame.get());
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    void TearDown() override {
        EXPECT_TRUE(answers.AllAnswered()) << "a dialog the test expected never came up";
        frame.reset();
    }

    PathView& view() { return *frame->view(); }
    // Replaces the network through the view's document, as a read would.
    void SetNetwork(const PathNetwork& network) {
        view().Document().Rewrite([&](PathNetwork& net, Selection&) { net = network; });
    }
    void Trigger(int command) { frame->action(command)->trigger(); }

    CurrentFolderGuard folderGuard;
    TempFolder program;
    TempFolder game;
    FakeNodeEditors panels;
    ModalAnswers answers;
    std::unique_ptr<MainWindow> frame;
};

}  // namespace vantrel::test
