// A started shell: a program folder holding config.cfg, a game folder with
// gta-vc.exe, and the main window built from them with the real node
// editor, shown and exposed.
#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>

#include "app/main_window.h"
#include "app/startup.h"
#include "tests/support/modal_answers.h"
#include "tests/support/temp_folder.h"
#include "ui/node_editor_dialog.h"
#include "ui/node_editor_factory.h"
#include "ui/object_icons.h"
#include "ui/row_list.h"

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
        frame->workspace().SetNodeEditorFactory(&CreateNodeEditor);
        StartWorkspace(frame->workspace(), frame.get(), program.Path(), frame.get());
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    void TearDown() override {
        EXPECT_TRUE(answers.AllAnswered()) << "a dialog the test expected never came up";
        frame.reset();
    }

    PathView& view() { return *frame->view(); }
    // The status bar settles its rows after the window shows, and a view of
    // a new size starts at the resize zoom: a test that sets the camera
    // waits until the view's size has stayed put a while.
    void WaitForSteadyView() {
        QSize size;
        for (int tries = 0, quiet = 0; tries < 100 && quiet < 5; ++tries) {
            QTest::qWait(40);
            quiet = view().size() == size ? quiet + 1 : 0;
            size = view().size();
        }
    }
    EditorWorkspace& workspace() { return frame->workspace(); }
    // The newest node editor, or null.
    NodeEditorDialog* editor() { return qobject_cast<NodeEditorDialog*>(workspace().NodeEditor()); }
    int EditorsOpen() { return static_cast<int>(frame->findChildren<NodeEditorDialog*>().size()); }
    // The newest node editor's object list: each row's number and type.
    std::vector<std::pair<int, ObjectType>> Rows() {
        std::vector<std::pair<int, ObjectType>> rows;
        if (!editor()) return rows;
        RowList& list = *editor()->objectList;
        for (int r = 0; r < list.RowCount(); ++r) {
            ObjectType type = ObjectType::None;
            for (const ObjectType t : {ObjectType::None, ObjectType::Car, ObjectType::Ped, ObjectType::Boat}) {
                if (list.RowIcon(r) == ObjectTypeIcon(t)) type = t;
            }
            rows.emplace_back(list.RowText(r, 1).toInt(), type);
        }
        return rows;
    }
    // Replaces the network through the view's document, as a read would.
    void SetNetwork(const PathNetwork& network) {
        view().Document().Rewrite([&](PathNetwork& net, Selection&) { net = network; });
    }
    void Trigger(int command) { frame->action(command)->trigger(); }

    CurrentFolderGuard folderGuard;
    TempFolder program;
    TempFolder game;
    ModalAnswers answers;
    std::unique_ptr<MainWindow> frame;
};

}  // namespace vantrel::test
