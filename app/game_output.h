// Where the started game's output goes: a temporary file that the editor
// reads when the game ends at once, and that leaves nothing behind. On Linux
// its name goes as soon as the game holds it open; on Windows it is deleted
// when the game and the editor have both closed it.
#pragma once

#include <memory>
#include <string>

class QProcess;

namespace vantrel {

class GameOutput {
public:
    GameOutput();
    ~GameOutput();
    GameOutput(const GameOutput&) = delete;
    GameOutput& operator=(const GameOutput&) = delete;

    // Makes the file in the system's temporary folder; false when it cannot
    // be made, and the game then runs without it.
    bool Open();
    // Sends `process`'s output and errors into the file; before its start.
    void Attach(QProcess& process);
    // After the start, whether it succeeded: the file's name is let go.
    void Started();
    // What the game wrote; the file is closed after.
    std::string ReadAndClose();
    // Lets the file go unread (the game's output is no longer wanted).
    void Close();

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

}  // namespace vantrel
