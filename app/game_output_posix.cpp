#include "app/game_output.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

namespace vantrel {

struct GameOutput::Data {
    QString name;
    QFile reader;  // open before the name goes, so the output stays readable
};

GameOutput::GameOutput() : d_(std::make_unique<Data>()) {}
GameOutput::~GameOutput() { Close(); }

bool GameOutput::Open() {
    QTemporaryFile file(QDir::tempPath() + "/vantrel-game-XXXXXX.log");
    file.setAutoRemove(false);
    if (!file.open()) return false;
    d_->name = file.fileName();
    file.close();
    d_->reader.setFileName(d_->name);
    if (d_->reader.open(QIODevice::ReadOnly)) return true;
    QFile::remove(d_->name);
    d_->name.clear();
    return false;
}

void GameOutput::Attach(QProcess& process) {
    if (d_->name.isEmpty()) return;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(d_->name);
}

void GameOutput::Started() {
    // The game writes through its own descriptor and the editor reads
    // through its own: neither needs the name, which would outlive both.
    if (!d_->name.isEmpty()) QFile::remove(d_->name);
    d_->name.clear();
}

std::string GameOutput::ReadAndClose() {
    std::string text = d_->reader.isOpen() ? d_->reader.readAll().toStdString() : std::string();
    Close();
    return text;
}

void GameOutput::Close() {
    Started();
    d_->reader.close();
}

}  // namespace vantrel
