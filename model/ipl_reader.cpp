// The path section reader: Load's and Import's rule sets over bytes already
// read, so that a file that cannot be opened never touches the network.
#include "model/ipl_reader.h"

#include "model/ipl_number.h"

#include <cstdint>
#include <cstring>
#include <string_view>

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
    explicit LineReader(std::string_view bytes) : rest_(bytes) {}

    bool next(Line& line) {
        if (rest_.empty()) return false;
        const void* found = std::memchr(rest_.data(), '\n', rest_.size());
        if (found == nullptr) {
            line.text = rest_;
            line.hasBreak = false;
            rest_ = {};
            return true;
        }
        const std::size_t lf = static_cast<std::size_t>(static_cast<const char*>(found) - rest_.data());
        std::size_t end = lf;
        if (end > 0 && rest_[end - 1] == '\r') --end;
        line.text = rest_.substr(0, end);
        line.hasBreak = true;
        rest_.remove_prefix(lf + 1);
        return true;
    }

private:
    std::string_view rest_;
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

constexpr float PathNode::*kNodeFields[PathNode::kFieldCount] = {
    &PathNode::kind,     &PathNode::nextNode, &PathNode::unknown,  &PathNode::x,
    &PathNode::y,        &PathNode::z,        &PathNode::wideness, &PathNode::flag1,
    &PathNode::flag2,    &PathNode::flag3,    &PathNode::flag4,    &PathNode::flag5,
};

// Splits a node line at its commas into the first twelve fields; fields it
// does not carry keep their value, fields after the twelfth are ignored.
void ParseNodeLine(std::string_view text, PathNode& node) {
    // Values gathered locally and stored once: storing each field and then
    // reading x, y and z back for the division would stall on every line.
    float values[PathNode::kFieldCount];
    for (int field = 0; field < PathNode::kFieldCount; ++field) values[field] = node.*kNodeFields[field];
    const char* p = text.data();
    const char* const end = p + text.size();
    for (int field = 0; field < PathNode::kFieldCount; ++field) {
        p = ipl_detail::ParseField(p, end, values[field]);
        if (p == end) break;
        ++p;  // the comma
    }
    values[kFieldX] /= 16.0f;
    values[kFieldY] /= 16.0f;
    values[kFieldZ] /= 16.0f;
    for (int field = 0; field < PathNode::kFieldCount; ++field) node.*kNodeFields[field] = values[field];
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
                ParseNodeLine(line.text, object.nodes[lineCounter - 1]);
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
                if (progress) progress->ObjectAppended(number, object.type);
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
