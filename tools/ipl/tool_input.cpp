/*
 * Loads the bytes of an input and screens the name of an output for the subcommands. ReadInput
 * picks the route by name: "-" and pipes are streamed through ReadStream under a size bound, while
 * other names first pass the interrupted save check and then go to ReadFileBytes. Failures are
 * printed here, so callers only need to return their status.
 */
#include "tool_input.h"

#include <cerrno>
#include <cstdio>
#include <new>
#include <system_error>

#include "model/file_folder.h"
#include "model/ipl_reader.h"
#include "tool_output.h"

namespace vantrel::tool {

namespace {

// Reads `stream` to its end, up to the bound of a path file.
bool ReadStream(std::FILE* stream, const std::string& name, std::string& bytes, std::string& error) {
    try {
        // Collected apart and moved out at the end, so a failed read leaves the caller's bytes
        // alone.
        std::string content;
        char buffer[1 << 16];
        for (;;) {
            const std::size_t got = std::fread(buffer, 1, sizeof buffer, stream);
            content.append(buffer, got);
            // Checked after each block, so an endless pipe is stopped at most one buffer past the
            // bound.
            if (content.size() > kMaxPathFileBytes) {
                error = TooLargeMessage(name);
                return false;
            }
            // Only a short read can mean the end or an error: 70000 bytes arrive as 65536 and
            // 4464, and the second leads to the ferror test.
            if (got == sizeof buffer) continue;
            if (std::ferror(stream)) {
                error = "Cannot read " + name + ": " + std::generic_category().message(errno) + ".";
                return false;
            }
            break;
        }
        bytes = std::move(content);
        return true;
    } catch (const std::bad_alloc&) {
        // The partial content is already freed by the unwinding when this message is built.
        error = OutOfMemoryMessage(name);
        return false;
    }
}

bool ReadStandardInput(std::string& bytes, std::string& error) {
    // Once read, standard input is at its end: a second "-" would read nothing.
    static bool taken = false;
    if (taken) {
        error = "Cannot read standard input twice: name it by \"-\" once.";
        return false;
    }
    // Set before reading, so a failed attempt uses up standard input too.
    taken = true;
    UntranslatedStandardInput();
    return ReadStream(stdin, "standard input", bytes, error);
}

bool ReadPipe(const std::string& file, std::string& bytes, std::string& error) {
    std::FILE* stream = std::fopen(file.c_str(), "rb");
    if (!stream) {
        error = "Cannot open " + file + ": " + std::generic_category().message(errno) + ".";
        return false;
    }
    const bool read = ReadStream(stream, file, bytes, error);
    std::fclose(stream);
    return read;
}

}  // namespace

bool ReadInput(const std::string& file, const Options& options, std::string& bytes) {
    std::string error;
    bool read = false;
    if (file == "-") {
        read = ReadStandardInput(bytes, error);
    } else if (IsPipe(file)) {
        read = ReadPipe(file, bytes, error);
    } else {
        // Returns directly because the reason has already been printed; error is still empty here.
        if (!NoInterruptedSave(file, options)) return false;
        read = ReadFileBytes(file, bytes, error);
    }
    if (!read) Print(stderr, "vantrel-ipl: " + error + "\n");
    return read;
}

bool WritableOutput(const std::string& out) {
    if (out == "-") {
        Print(stderr, "vantrel-ipl: Cannot write -: standard output is not a regular file; name the file to write.\n");
        return false;
    }
    // Said here: a pipe's /dev/fd/N name would lead a save to the folder of no file.
    if (IsPipe(out)) {
        Print(stderr, "vantrel-ipl: " + NotRegularFileMessage("write", out, "a FIFO") + "\n");
        return false;
    }
    return true;
}

}  // namespace vantrel::tool
