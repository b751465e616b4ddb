/*
 * Turns history steps and network snapshots into framed records, writes them on a separate thread
 * and replays them into a session. On the way out HistoryJournal builds a record on the calling
 * thread, through Open, the Put functions and Seal, and JournalWriter::Run appends it to the file.
 * On the way in RecoverJournal checks each frame and passes its payload to Replay, which moves the
 * network, the selection and the history together. Payloads carry no field tags, so the writing
 * and reading functions must agree on the order of fields. Undo and redo records hold no data and
 * depend on the records before them.
 */
#include "edit/journal.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace vantrel {

namespace {

using journal::RecordKind;

constexpr char kHeader[] = "VANTREL JOURNAL 1\r\n";
// Length, kind, then the checksum after the payload.
constexpr std::size_t kFrameBytes = 4 + 1 + 4;
// Far above the largest record (a Load at capacity holds about 6 MB).
constexpr std::uint32_t kMaxPayload = 256u << 20;

// Table-driven CRC-32 with the reflected polynomial 0xEDB88320. The inversion on entry and exit
// cancels between calls, so passing an earlier result as `crc` continues that sum over further
// bytes.
std::uint32_t Crc32(const char* data, std::size_t size, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Little-endian, whatever the machine, so a journal reads back anywhere.
void PutU32(std::string& out, std::uint32_t v) {
    const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    out.append(bytes, 4);
}
void PutI32(std::string& out, std::int32_t v) { PutU32(out, static_cast<std::uint32_t>(v)); }
// Copies the bit pattern instead of converting the value, so negative zero and NaN payloads are
// stored as they are.
void PutFloat(std::string& out, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    PutU32(out, bits);
}

// The type, then every field of every node slot at four bytes each; the size checks in ReadBase
// and ReadStep rest on this matching PutObject.
constexpr std::size_t kObjectBytes = 4 + PathObject::kNodeSlots * PathNode::kFieldCount * 4;

void PutObject(std::string& out, const PathObject& object) {
    PutI32(out, static_cast<std::int32_t>(object.type));
    for (const PathNode& node : object.nodes) {
        for (int f = 0; f < PathNode::kFieldCount; ++f) PutFloat(out, node.field(f));
    }
}

void PutSelection(std::string& out, const Selection& s) {
    PutI32(out, s.selectedObject);
    PutI32(out, s.selectedNode);
}

// Frames `payload` (which starts with four bytes kept for the length and
// the kind byte) as a whole record.
std::string Seal(std::string record) {
    // The length counts the payload alone, without the kind byte. A record fresh from Open has 5
    // bytes, so its length is 0 and it is 9 bytes once sealed.
    const std::uint32_t length = static_cast<std::uint32_t>(record.size() - 5);
    for (int i = 0; i < 4; ++i) record[i] = static_cast<char>(length >> (8 * i));
    // The sum covers the kind and the payload but not the length; a wrong length makes the reader
    // look for the checksum in the wrong place.
    PutU32(record, Crc32(record.data() + 4, record.size() - 4));
    return record;
}

// `payload` only sizes the reservation. Seal takes the real length from the finished string, so a
// wrong estimate costs a reallocation and nothing else.
std::string Open(RecordKind kind, std::size_t payload) {
    std::string record;
    record.reserve(kFrameBytes + payload);
    record.append(4, '\0');
    record.push_back(static_cast<char>(kind));
    return record;
}

// Reads a record's payload; any read past its end makes it bad.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    bool AtEnd() const { return at_ == bytes_.size(); }
    std::uint32_t U32() {
        // at_ never passes the size, so the subtraction cannot wrap. A failed read moves to the
        // end and yields 0, which means AtEnd alone does not prove success; ok has to be asked
        // too.
        if (bytes_.size() - at_ < 4) {
            ok_ = false;
            at_ = bytes_.size();
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
        at_ += 4;
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float Float() {
        const std::uint32_t bits = U32();
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    std::string_view Bytes(std::uint32_t n) {
        if (bytes_.size() - at_ < n) {
            ok_ = false;
            at_ = bytes_.size();
            return {};
        }
        const std::string_view v = bytes_.substr(at_, n);
        at_ += n;
        return v;
    }
    std::size_t Left() const { return bytes_.size() - at_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

bool ValidSlot(std::int32_t slot) { return slot >= 0 && slot < PathNetwork::kSlots; }
bool ValidCount(std::int32_t count) { return count >= 0 && count <= PathNetwork::kCapacity; }

// The type is checked before the enum cast, while node fields are taken with whatever bits they
// hold. On failure the object may be partly filled, so callers must discard it or have checked the
// size beforehand.
bool ReadObject(Cursor& in, PathObject& object) {
    const std::int32_t type = in.I32();
    if (type < -1 || type > 2) return false;
    object.type = static_cast<ObjectType>(type);
    for (PathNode& node : object.nodes) {
        for (int f = 0; f < PathNode::kFieldCount; ++f) node.field(f) = in.Float();
    }
    return in.ok();
}

Selection ReadSelection(Cursor& in) {
    Selection s;
    s.selectedObject = in.I32();
    s.selectedNode = in.I32();
    return s;
}

// Checks the whole record before anything is written, so that a record that
// makes no sense leaves the network as the records before it left it.
bool ReadBase(std::string_view payload, PathNetwork& network, Selection& selection, bool fresh) {
    Cursor check(payload);
    const std::int32_t count = check.I32();
    ReadSelection(check);
    const std::uint32_t n = check.U32();
    // The remaining size must match n exactly, so the second pass below cannot run out of bytes
    // and need not check its reads. With n = 0 the payload is just 16 bytes.
    if (!check.ok() || !ValidCount(count) || check.Left() != std::size_t{n} * (4 + kObjectBytes)) return false;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::int32_t slot = check.I32();
        const std::int32_t type = check.I32();
        if (!ValidSlot(slot) || type < -1 || type > 2) return false;
        check.Bytes(kObjectBytes - 4);
    }
    Cursor in(payload);
    // Only objects that differ from an empty one are in the record, so the slots it leaves out
    // must be emptied here or they would keep their earlier content.
    if (!fresh) network.objects.fill(PathObject{});
    network.objectCount = in.I32();
    selection = ReadSelection(in);
    in.U32();
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::int32_t slot = in.I32();
        ReadObject(in, network.objects[slot]);
    }
    return true;
}

bool ReadStep(Cursor& in, HistoryStep& step) {
    const std::uint32_t nameLength = in.U32();
    step.name = std::string(in.Bytes(nameLength));
    step.countBefore = in.I32();
    step.countAfter = in.I32();
    step.selectionBefore = ReadSelection(in);
    step.selectionAfter = ReadSelection(in);
    const std::uint32_t n = in.U32();
    // Dividing the bytes left bounds n before the resize, so a damaged count cannot ask for a huge
    // allocation, and no multiplication can overflow.
    if (!in.ok() || !ValidCount(step.countBefore) || !ValidCount(step.countAfter) ||
        n > in.Left() / (4 + 2 * kObjectBytes))
        return false;
    step.objects.resize(n);
    for (ObjectChange& c : step.objects) {
        c.slot = in.I32();
        if (!ValidSlot(c.slot) || !ReadObject(in, c.before) || !ReadObject(in, c.after)) return false;
    }
    // Bytes left over after the last object also make the step invalid.
    return in.ok() && in.AtEnd();
}

// Changes the network and the selection only; moving the history's position is left to the caller.
void ApplyStep(PathNetwork& network, Selection& selection, const HistoryStep& step, bool forward) {
    for (const ObjectChange& c : step.objects) network.objects[c.slot] = forward ? c.after : c.before;
    network.objectCount = forward ? step.countAfter : step.countBefore;
    selection = forward ? step.selectionAfter : step.selectionBefore;
}

// Replays one whole record; false when its content makes no sense.
bool Replay(RecordKind kind, std::string_view payload, RecoveredSession& s) {
    Cursor in(payload);
    switch (kind) {
        case RecordKind::Base:
            // The first record meets a network that is empty already.
            if (!ReadBase(payload, *s.network, s.selection, s.records == 0)) return false;
            // Earlier steps describe changes to the network that was just replaced, so they cannot
            // be undone on this one.
            s.history.Clear();
            return true;
        case RecordKind::Push: {
            HistoryStep step;
            if (!ReadStep(in, step)) return false;
            ApplyStep(*s.network, s.selection, step, true);
            // Applied first, because the step is moved into the history on the next line.
            s.history.Push(std::move(step));
            ++s.steps;
            return true;
        }
        case RecordKind::Amend: {
            HistoryStep step;
            const HistoryStep* last = s.history.Last();
            if (!last || !ReadStep(in, step)) return false;
            // An amend record holds the whole new step, not a difference from the old one. If the
            // old step changed slot 3 and the new one only slot 5, slot 3 must first return to its
            // earlier state. Both steps have been read and checked by now, so a bad record changes
            // nothing.
            ApplyStep(*s.network, s.selection, *last, false);
            ApplyStep(*s.network, s.selection, step, true);
            // Replacing the whole step also overwrites its id, which AmendLast sets afresh after
            // the change.
            s.history.AmendLast([&](HistoryStep& kept) { kept = std::move(step); });
            return true;
        }
        case RecordKind::Undo:
        case RecordKind::Redo: {
            if (!in.AtEnd()) return false;
            const bool forward = kind == RecordKind::Redo;
            const HistoryStep* step = forward ? s.history.NextRedo() : s.history.NextUndo();
            if (!step) return false;
            // The step is applied before the position moves, while `step` still names the one to
            // apply.
            ApplyStep(*s.network, s.selection, *step, forward);
            forward ? s.history.StepForward() : s.history.StepBack();
            return true;
        }
    }
    // Reached when the kind byte, cast unchecked from the file, is none of the known kinds.
    return false;
}

}  // namespace

namespace journal {

std::string_view Header() { return {kHeader, sizeof kHeader - 1}; }

std::string BaseRecord(const PathNetwork& network, const Selection& selection) {
    static const PathObject kEmpty{};
    std::uint32_t n = 0;
    // Compares bytes, not values. The loop below uses the same test, so n equals the number of
    // objects written, as ReadBase demands.
    for (const PathObject& o : network.objects) n += std::memcmp(&o, &kEmpty, sizeof o) != 0;
    std::string record = Open(RecordKind::Base, 16 + n * (4 + kObjectBytes));
    PutI32(record, network.objectCount);
    PutSelection(record, selection);
    PutU32(record, n);
    for (int g = 0; g < PathNetwork::kSlots; ++g) {
        if (std::memcmp(&network.objects[g], &kEmpty, sizeof kEmpty) == 0) continue;
        PutI32(record, g);
        PutObject(record, network.objects[g]);
    }
    return Seal(std::move(record));
}

std::string StepRecord(RecordKind kind, const HistoryStep& step) {
    // The 32 bytes are the name length, two counts, two selections of two integers each, and the
    // object count.
    std::string record = Open(kind, 32 + step.name.size() + step.objects.size() * (4 + 2 * kObjectBytes));
    PutU32(record, static_cast<std::uint32_t>(step.name.size()));
    record += step.name;
    PutI32(record, step.countBefore);
    PutI32(record, step.countAfter);
    PutSelection(record, step.selectionBefore);
    PutSelection(record, step.selectionAfter);
    PutU32(record, static_cast<std::uint32_t>(step.objects.size()));
    for (const ObjectChange& c : step.objects) {
        PutI32(record, c.slot);
        PutObject(record, c.before);
        PutObject(record, c.after);
    }
    return Seal(std::move(record));
}

std::string MoveRecord(RecordKind kind) { return Seal(Open(kind, 0)); }

}  // namespace journal

// --- Writing ---------------------------------------------------------------------------

JournalWriter::JournalWriter(std::FILE* file) : file_(file), thread_([this] { Run(); }) {}

// Run leaves its loop only once the queue is empty, so joining waits for the remaining records.
// The file is closed after the join because the thread still uses it until then.
JournalWriter::~JournalWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    if (file_) std::fclose(file_);
}

void JournalWriter::Append(std::string record) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(record));
    }
    wake_.notify_one();
}

void JournalWriter::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The queue is empty as soon as Run takes a batch, so writing_ is needed to cover records not
    // yet on their way to the system. Returning does not mean success; Error tells that.
    drained_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

std::string JournalWriter::Error() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

void JournalWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) break;  // stopping, and everything written
        std::deque<std::string> batch;
        // Takes the whole queue at once, so Append waits only for this short exchange and not for
        // the file. writing_ is set before the lock is released, leaving no moment when Flush
        // could miss the batch.
        batch.swap(queue_);
        writing_ = true;
        lock.unlock();
        std::string failure;
        for (const std::string& record : batch) {
            // fwrite comes before the failure test, so later records are still tried after an
            // error, and only the first message is kept.
            if (file_ && std::fwrite(record.data(), 1, record.size(), file_) != record.size() && failure.empty())
                failure = std::generic_category().message(errno);
        }
        // Into the system's hands: a killed editor loses nothing written so far.
        if (file_ && std::fflush(file_) != 0 && failure.empty()) failure = std::generic_category().message(errno);
        lock.lock();
        if (error_.empty()) error_ = std::move(failure);
        writing_ = false;
        drained_.notify_all();
    }
}

// --- The history's listener -------------------------------------------------------------

void HistoryJournal::StepPushed(const HistoryStep& step) {
    // The step is encoded before this returns, so the writer's thread never reads the history
    // while it is being edited.
    writer_.Append(journal::StepRecord(RecordKind::Push, step));
}

void HistoryJournal::StepAmended(const HistoryStep& step) {
    writer_.Append(journal::StepRecord(RecordKind::Amend, step));
}

void HistoryJournal::SteppedBack() { writer_.Append(journal::MoveRecord(RecordKind::Undo)); }

void HistoryJournal::SteppedForward() { writer_.Append(journal::MoveRecord(RecordKind::Redo)); }

void HistoryJournal::Cleared() { WriteBase(); }

// --- Reading -------------------------------------------------------------------------------

RecoveredSession RecoverJournal(std::string_view bytes) {
    RecoveredSession s;
    const std::string_view header = journal::Header();
    if (bytes.substr(0, header.size()) != header) {
        // An empty file is a journal not begun, not a damaged one; a header cut short counts as
        // damaged, and wholeBytes stays 0.
        s.damaged = !bytes.empty();
        return s;
    }
    std::size_t at = header.size();
    s.wholeBytes = at;
    while (at < bytes.size()) {
        if (bytes.size() - at < kFrameBytes) break;
        Cursor frame(bytes.substr(at, 4));
        const std::uint32_t length = frame.U32();
        // The check above guarantees a full frame, so the subtraction cannot wrap.
        if (length > kMaxPayload || bytes.size() - at - kFrameBytes < length) break;
        const char* body = bytes.data() + at + 4;  // kind and payload
        // With the 19-byte header, an undo record starts at 19 with length 0, has its checksum at
        // 24 and ends at 28.
        Cursor sum(bytes.substr(at + 5 + length, 4));
        if (sum.U32() != Crc32(body, 1 + length)) break;
        const auto kind = static_cast<RecordKind>(static_cast<unsigned char>(body[0]));
        // Stops at the first record that cannot be replayed, since later ones build on its result.
        // The counters advance only after success, which is how Replay recognises the first
        // record.
        if (!Replay(kind, std::string_view(body + 1, length), s)) break;
        at += kFrameBytes + length;
        s.wholeBytes = at;
        ++s.records;
    }
    s.damaged = s.wholeBytes != bytes.size();
    return s;
}

}  // namespace vantrel
