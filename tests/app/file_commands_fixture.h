// What the file command tests share: a started shell with a tools folder,
// the game's path file, the progress dialog as it was seen, and a fake wine.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressBar>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/command_ids.h"
#include "app/progress_dialog.h"
#include "network_files.h"
#include "shell_fixture.h"

namespace vantrel::test {

// The system's own words for an error, in the language of the run.
inline QString Reason(int error) { return QString::fromStdString(std::generic_category().message(error)); }

// What the progress dialog showed while an operation ran.
struct ProgressSeen {
    QString title;
    bool visible = false;
    QPoint position;
    int maximum = -1;
};

// Presses one of the recovery offer's buttons, by its text.
inline ModalAnswers::Handler AnswerRecovery(const QString& button, QString* text) {
    return [button, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->objectName(), "RecoveryOffer");
        if (text) *text = box->text();
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == button) return b->click();
        }
        ADD_FAILURE() << "no button " << button.toStdString();
        box->reject();
    };
}

class FileCommandsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        savedPath_ = qgetenv("PATH");
        // The variables that name the system's temporary folder, and a wine of the user's.
        for (const char* name : {"TMPDIR", "TMP", "TEMP", "WINE"}) savedEnvironment_.emplace_back(name, qgetenv(name));
    }
    void TearDown() override {
        if (watcher_) view().Document().RemoveObserver(watcher_.get());
        qputenv("PATH", savedPath_);
        for (const auto& [name, value] : savedEnvironment_) {
            if (value.isNull()) qunsetenv(name);
            else qputenv(name, value);
        }
        ShellFixture::TearDown();
    }

    std::string GameFile() const { return game.File("data/maps/paths.ipl"); }
    ProgressDialog* Progress() { return frame->fileCommands().progressDialog(); }

    // Records the progress dialog when the document tells of objects read.
    void WatchProgress() {
        struct Watcher : DocumentObserver {
            std::function<void()> onObjects;
            void DocumentChanged(const PathDocument&, const DocumentChange& change) override {
                if (change.count && onObjects) onObjects();
            }
        };
        watcher_ = std::make_unique<Watcher>();
        static_cast<Watcher&>(*watcher_).onObjects = [this] {
            if (ProgressDialog* p = Progress())
                seen_ = {p->windowTitle(), p->isVisible(), p->pos(), p->progress()->maximum()};
        };
        view().Document().AddObserver(watcher_.get());
    }

    // A fake wine on the PATH that notes its folder and arguments.
    std::string InstallFakeWine() {
        const std::string marker = tools.File("wine-ran.txt");
        const std::string script = tools.File("bin/wine");
        WriteWhole(script, "#!/bin/sh\nprintf '%s\\n' \"$PWD/\" \"$@\" > '" + marker + "'\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        qputenv("PATH", QByteArray::fromStdString(tools.File("bin")) + ":/usr/bin:/bin");
        qunsetenv("WINE");
        return marker;
    }
    void HideWine() {
        qputenv("PATH", QByteArray::fromStdString(tools.File("empty")));
        qunsetenv("WINE");
    }

    // The system's temporary folder, for the rest of the test, is `temp`.
    void UseOwnTemporaryFolder() {
        const QByteArray folder = QByteArray::fromStdString(Utf8(temp.Root()));
        for (const char* name : {"TMPDIR", "TMP", "TEMP"}) qputenv(name, folder);
    }
    // The sample game's stand-in, built beside the tests.
    static std::string SampleStandIn() {
        return QCoreApplication::applicationDirPath().toStdString() + "/sample-game/gta-vc.exe";
    }

    TempFolder tools;
    TempFolder temp;
    ProgressSeen seen_;
    std::unique_ptr<DocumentObserver> watcher_;
    QByteArray savedPath_;
    std::vector<std::pair<const char*, QByteArray>> savedEnvironment_;
};

}  // namespace vantrel::test
