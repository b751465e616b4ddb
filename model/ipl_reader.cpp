// The path section reader: Load's and Import's rule sets over bytes already
// read, so that a file that cannot be opened never touches the network.
#include "model/ipl_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "model/ipl_number.h"

namespace vantrel {

namespace {

constexpr bool IsTrimSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One line as the text-mode reader sees it: its characters and whether a line
// break followed (CR LF or LF, which counts as one character).
struct Line {
    std::string_view text;
    bool hasBreak = false;
    // The line's commas, bit i for character i, when the scan found them;
    // the buffer then holds 32 characters more after the line.
    bool commasMarked = false;
    std::uint64_t commas = 0;
    // Length as read, line break included.
    std::size_t readLength() const { return text.size() + (hasBreak ? 1 : 0); }
    // The character at `index` as read, the break being one '\n'; 0 past it.
    char at(std::size_t index) const {
        if (index < text.size()) return text[index];
        if (index == text.size() && hasBreak) return '\n';
        return '\0';
    }
};

class LineReader {
public:
    explicit LineReader(std::string_view bytes) : next_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    const char* bufferEnd() const { return end_; }

    bool next(Line& line) {
        if (next_ == end_) return false;
        if (end_ - next_ >= 64 + 32) {
            // A line that ends within 64 characters, as path lines do: its
            // commas come with its end, and 32 characters after each of its
            // fields can be looked at.
            const ipl_detail::WindowMarks marks = ipl_detail::ScanWindow(next_);
            if (marks.lineFeeds != 0) {
                const int lf = std::countr_zero(marks.lineFeeds);
                const int length = lf - (lf > 0 && next_[lf - 1] == '\r' ? 1 : 0);
                line.text = std::string_view(next_, static_cast<std::size_t>(length));
                line.hasBreak = true;
                line.commasMarked = true;
                line.commas = marks.commas & ((std::uint64_t{1} << length) - 1);
                next_ += lf + 1;
                return true;
            }
        }
        line.commasMarked = false;
        const void* found = std::memchr(next_, '\n', static_cast<std::size_t>(end_ - next_));
        if (found == nullptr) {
            line.text = std::string_view(next_, static_cast<std::size_t>(end_ - next_));
            line.hasBreak = false;
            next_ = end_;
            return true;
        }
        const char* const lf = static_cast<const char*>(found);
        const char* const textEnd = lf != next_ && lf[-1] == '\r' ? lf - 1 : lf;
        line.text = std::string_view(next_, static_cast<std::size_t>(textEnd - next_));
        line.hasBreak = true;
        next_ = lf + 1;
        return true;
    }

private:
    const char* next_;
    const char* end_;
};

std::string_view Trim(std::string_view s) {
    std::size_t begin = 0;
    while (begin < s.size() && IsTrimSpace(s[begin])) ++begin;
    std::size_t end = s.size();
    while (end > begin && IsTrimSpace(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

ObjectType HeaderType(char first) {
    if (first == '0') return ObjectType::Ped;
    if (first == '1') return ObjectType::Car;
    return ObjectType::Boat;
}

// Splits a node line at its commas into the first twelve fields; fields it
// does not carry keep their value, fields after the twelfth are ignored.
// The bytes after the line, up to `bufferEnd`, may be looked at but never count.
void ParseNodeLine(const Line& line, const char* bufferEnd, PathNode& node) {
    // Values gathered locally and stored once: storing each field and then
    // reading x, y and z back for the division would stall on every line.
    float values[PathNode::kFieldCount] = {node.kind,  node.nextNode, node.unknown,  node.x,
                                           node.y,     node.z,        node.wideness, node.flag1,
                                           node.flag2, node.flag3,    node.flag4,    node.flag5};
    const char* const begin = line.text.data();
    const char* const end = begin + line.text.size();
    if (line.commasMarked && std::popcount(line.commas) >= PathNode::kFieldCount - 1) {
        // Twelve fields or more, as node lines have: every field's bounds come
        // from the marks, not from the field before, and the loop has no exit.
        std::uint64_t commas = line.commas;
        const char* start = begin;
#pragma GCC unroll 12
        for (int field = 0; field < PathNode::kFieldCount - 1; ++field) {
            const char* const stop = begin + std::countr_zero(commas);
            if (!ipl_detail::ParseShortField(start, stop, values[field])) {
                values[field] = ParseFloatField(std::string_view(start, static_cast<std::size_t>(stop - start)));
            }
            commas &= commas - 1;
            start = stop + 1;
        }
        const char* const stop = commas != 0 ? begin + std::countr_zero(commas) : end;
        float& last = values[PathNode::kFieldCount - 1];
        if (!ipl_detail::ParseShortField(start, stop, last)) {
            last = ParseFloatField(std::string_view(start, static_cast<std::size_t>(stop - start)));
        }
    } else if (line.commasMarked) {
        std::uint64_t commas = line.commas;
        const char* start = begin;
        for (int field = 0; field < PathNode::kFieldCount; ++field) {
            const char* const stop = commas != 0 ? begin + std::countr_zero(commas) : end;
            if (!ipl_detail::ParseShortField(start, stop, values[field])) {
                values[field] = ParseFloatField(std::string_view(start, static_cast<std::size_t>(stop - start)));
            }
            if (commas == 0) break;
            commas &= commas - 1;
            start = stop + 1;
        }
    } else {
        const char* start = begin;
        for (int field = 0; field < PathNode::kFieldCount; ++field) {
            const void* comma = std::memchr(start, ',', static_cast<std::size_t>(end - start));
            const char* const stop = comma != nullptr ? static_cast<const char*>(comma) : end;
            values[field] = ipl_detail::ParseFieldText(start, stop, bufferEnd);
            if (comma == nullptr) break;
            start = stop + 1;
        }
    }
    node.kind = values[kFieldKind];
    node.nextNode = values[kFieldNextNode];
    node.unknown = values[kFieldUnknown];
    node.x = values[kFieldX] / 16.0f;
    node.y = values[kFieldY] / 16.0f;
    node.z = values[kFieldZ] / 16.0f;
    node.wideness = values[kFieldWideness];
    node.flag1 = values[kFieldFlag1];
    node.flag2 = values[kFieldFlag2];
    node.flag3 = values[kFieldFlag3];
    node.flag4 = values[kFieldFlag4];
    node.flag5 = values[kFieldFlag5];
}

// The progress range as the 16-bit value the progress bar takes.
std::int16_t ProgressUpper(std::size_t bytes) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((bytes / 1000) & 0xFFFFu));
}

}  // namespace

ReadOutcome ReadPathSection(std::string_view text, PathNetwork& net, ReadRules rules,
                            ReadProgress* progress) {
    const bool load = rules == ReadRules::Load;
    if (load) ClearNetwork(net);
    if (progress) progress->SetProgressRange(ProgressUpper(text.size()));

    ReadOutcome outcome;
    LineReader reader(text);
    Line line;

    // Everything up to and including the first line starting with "path".
    bool inSection = false;
    while (reader.next(line)) {
        if (line.text.substr(0, 4) == "path") {
            inSection = true;
            break;
        }
    }

    int number = net.objectCount + 1;
    if (inSection) {
        float progressCount = 0.0f;
        int lineCounter = 0;
        PathObject overflow;  // where lines go once the network is full
        while (reader.next(line)) {
            std::string_view taken = line.text;
            if (load) {
                taken = Trim(line.text);
                if (taken.empty() || taken.front() == '#') continue;
            }
            const char first = load ? taken.front() : line.at(0);
            if (first == 'e') break;

            const bool full = number > PathNetwork::kCapacity;
            PathObject& object = full ? overflow : net.objects[number];
            if (!full) {
                progressCount += static_cast<float>(load ? taken.size() : line.readLength());
            }

            if (lineCounter == 0) {
                object.type = HeaderType(first);
                object.nodes.fill(PathNode{});
            } else if (!full && line.at(1) != '0') {
                ParseNodeLine(line, reader.bufferEnd(), object.nodes[lineCounter - 1]);
            }
            if (!full && progress) {
                progress->SetProgressPosition(static_cast<int>(progressCount / 1000.0f));
            }

            if (++lineCounter == 13) {
                lineCounter = 0;
                if (full) {
                    // A complete object that the network cannot take.
                    outcome.truncated = true;
                    break;
                }
                ++outcome.objectsRead;
                ++number;
            }
        }
        // An object the section ended inside leaves its slot empty again.
        if (lineCounter != 0 && number <= PathNetwork::kCapacity) {
            net.objects[number].nodes.fill(PathNode{});
        }
    }
    net.objectCount = number - 1;
    return outcome;
}

}  // namespace vantrel
