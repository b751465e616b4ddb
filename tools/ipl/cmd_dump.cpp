// vantrel-ipl dump [--import] FILE: the network a file reads into, as JSON.
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>

#include "commands.h"
#include "model/ipl_reader.h"
#include "tool_input.h"

namespace vantrel::tool {

namespace {

// Reads a path section under one of two rule sets and prints the resulting network as JSON, with
// each node as a bare array of its fields in index order. The whole text is built in memory, then
// written in one go. A file with too many objects still gives a dump and status 0, with a warning
// on standard error.
const char kDumpUsage[] = "usage: vantrel-ipl dump [--import] FILE\n";

// The shortest text that reads back as the same 32-bit float.
void AppendNumber(std::string& out, float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end comes from the returned pointer. It also
    // ignores the locale, which keeps a decimal comma out of the JSON.
    out.append(buffer, result.ptr);
}

std::string NetworkJson(const PathNetwork& net) {
    std::string out = "{\"objectCount\": " + std::to_string(net.objectCount) + ", \"objects\": [";
    // Objects are numbered from 1, and the id printed is the index in the table.
    for (int i = 1; i <= net.objectCount; ++i) {
        const PathObject& object = net.objects[i];
        out += i == 1 ? "\n" : ",\n";
        out += "{\"id\": " + std::to_string(i) +
               ", \"type\": " + std::to_string(static_cast<int>(object.type)) + ", \"nodes\": [";
        // Every slot is written, used or not, so a node's position in the array is its slot.
        for (int n = 0; n < PathObject::kNodeSlots; ++n) {
            out += n == 0 ? "[" : ", [";
            for (int f = 0; f < PathNode::kFieldCount; ++f) {
                if (f > 0) out += ", ";
                AppendNumber(out, object.nodes[n].field(f));
            }
            out += ']';
        }
        out += "]}";
    }
    // Without objects the brackets close on the same line, as "objects": [].
    out += net.objectCount > 0 ? "\n]}\n" : "]}\n";
    return out;
}

}  // namespace

int RunDump(const Args& args, const Options& options) {
    bool import = false;
    std::size_t next = 0;
    if (next < args.size() && args[next] == "--import") {
        import = true;
        ++next;
    }
    // --import counts only as the first argument. Alone it leaves one argument where two are
    // needed, which ends in the usage text.
    if (args.size() != next + 1 || !IsFileOperand(args[next])) {
        std::fputs(kDumpUsage, stderr);
        return 2;
    }
    const std::string& file = args[next];

    std::string bytes;
    if (!ReadInput(file, options, bytes)) return 2;
    auto net = std::make_unique<PathNetwork>();
    const ReadOutcome outcome = ReadPathSection(bytes, *net, import ? ReadRules::Import : ReadRules::Load, nullptr);
    if (outcome.truncated) {
        std::fprintf(stderr,
                     "vantrel-ipl: warning: %s holds more objects than the network can take; "
                     "only the first %d were read\n",
                     file.c_str(), PathNetwork::kCapacity);
    }
    const std::string json = NetworkJson(*net);
    // The output is buffered, so a full disk may show only at the flush.
    if (std::fwrite(json.data(), 1, json.size(), stdout) != json.size() || std::fflush(stdout) != 0) {
        std::fputs("vantrel-ipl: cannot write standard output\n", stderr);
        return 2;
    }
    return 0;
}

}  // namespace vantrel::tool
