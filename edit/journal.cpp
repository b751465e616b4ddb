/*
 * Keeps an undo history as a run of checksummed records, and rebuilds the network, selection and
 * history from such bytes. While the user edits, the history's notices become records for a
 * writer; once enough bytes have gathered, or the writer asks for it, a snapshot of the whole
 * state replaces them. Recovery goes from frame to frame and replays what it can. After a damaged
 * stretch it looks for the next mark and accepts a step only if it starts from the state reached
 * so far. The Put and Read functions must agree on the order and width of the fields.
 */
#include "edit/journal.h"

#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace vantrel {

namespace {

using journal::RecordKind;

// What the headers of all versions start with; VersionOf uses it to tell a journal of another
// version from some other kind of file.
constexpr char kHeaderLead[] = "VANTREL JOURNAL ";
constexpr char kHeader[] = "VANTREL JOURNAL 2\r\n";
// The first version's records carry no mark, so a read of one stops at its
// first bad record.
constexpr char kFirstHeader[] = "VANTREL JOURNAL 1\r\n";
// A record: the mark, its length, its kind, the payload, and the checksum of
// length, kind and payload. The mark is where a read looks for the next
// record after a damaged one.
constexpr char kMark[4] = {'\x1A', 'V', 'J', 'R'};
// The first three parts, 9 bytes, stand before the payload, and Seal relies on that number. With
// the checksum a record is 13 bytes longer than its payload.
constexpr std::size_t kFrameBytes = 4 + 4 + 1 + 4;
constexpr std::size_t kFirstFrameBytes = 4 + 1 + 4;
// Far above the largest record (a Load at capacity holds about 6 MB).
constexpr std::uint32_t kMaxPayload = 256u << 20;

// The common CRC-32 with the reflected polynomial, one table lookup a byte: "123456789" gives
// 0xCBF43926. The inversion on entry undoes the one on return, so an earlier result passed as
// `crc` continues the same sum.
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
// The bits go out unchanged, with no rounding through text, because Fits later compares objects
// byte by byte.
void PutFloat(std::string& out, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    PutU32(out, bits);
}

// The type and then four bytes for each field of each node slot. The readers compute expected
// lengths from this, so it must change together with PutObject and ReadObject.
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

// Frames the payload of a record begun by Open as a whole record.
std::string Seal(std::string record) {
    // The 9 bytes of mark, length and kind aren't payload. The length is written low byte first:
    // 300 becomes 2C 01 00 00.
    const std::uint32_t length = static_cast<std::uint32_t>(record.size() - 9);
    for (int i = 0; i < 4; ++i) record[4 + i] = static_cast<char>(length >> (8 * i));
    // Starts after the mark, and runs once the length is in place because the sum covers it.
    PutU32(record, Crc32(record.data() + 4, record.size() - 4));
    return record;
}

// `payload` only reserves memory: Seal takes the length from what was really appended, so a wrong
// estimate costs a reallocation and nothing else. The four zero bytes keep the length's place
// until then.
std::string Open(RecordKind kind, std::size_t payload) {
    std::string record;
    record.reserve(kFrameBytes + payload);
    record.append(kMark, 4);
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
        // at_ never passes the size, so the subtraction can't wrap. A failed read jumps to the end
        // and returns 0, and ok_ is never set again, so a caller may read several fields and ask
        // ok() once.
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
// A count may equal the capacity, while a slot is an index and must stay below its bound.
bool ValidCount(std::int32_t count) { return count >= 0 && count <= PathNetwork::kCapacity; }

bool ReadObject(Cursor& in, PathObject& object) {
    const std::int32_t type = in.I32();
    // Tested before the cast, so no value outside the accepted range becomes an ObjectType.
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
    // The length must match exactly, which also limits n before the loop runs: for n = 2 the
    // payload is 16 + 2 * (4 + kObjectBytes) bytes.
    if (!check.ok() || !ValidCount(count) || check.Left() != std::size_t{n} * (4 + kObjectBytes)) return false;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::int32_t slot = check.I32();
        const std::int32_t type = check.I32();
        if (!ValidSlot(slot) || type < -1 || type > 2) return false;
        check.Bytes(kObjectBytes - 4);
    }
    // The second pass starts again from the front. It needs no tests of its own, as the first has
    // settled the lengths, slots and types.
    Cursor in(payload);
    // The record lists only slots that aren't empty, so whatever stood in the others has to be
    // cleared first.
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
    // The division limits n by the bytes really present, before the resize below: a damaged count
    // can't ask for more objects than the payload holds.
    if (!in.ok() || !ValidCount(step.countBefore) || !ValidCount(step.countAfter) ||
        n > in.Left() / (4 + 2 * kObjectBytes))
        return false;
    step.objects.resize(n);
    for (ObjectChange& c : step.objects) {
        c.slot = in.I32();
        if (!ValidSlot(c.slot) || !ReadObject(in, c.before) || !ReadObject(in, c.after)) return false;
    }
    // Bytes left over make the step bad too, as they mean that the fields were not what was read.
    return in.ok() && in.AtEnd();
}

void ApplyStep(PathNetwork& network, Selection& selection, const HistoryStep& step, bool forward) {
    // A table's step (never read from a record) holds the side it leads away from.
    if (step.HoldsTable()) network.objects = step.Table().objects;
    for (const ObjectChange& c : step.objects) network.objects[c.slot] = forward ? c.after : c.before;
    network.objectCount = forward ? step.countAfter : step.countBefore;
    selection = forward ? step.selectionAfter : step.selectionBefore;
}

// Whether `network` is the state `step` starts from, going `forward` (or back).
bool Fits(const PathNetwork& network, const HistoryStep& step, bool forward) {
    // Only the count and the slots the step touches are compared, since a step knows nothing of
    // the others. The selection isn't compared: it can change between steps.
    if (network.objectCount != (forward ? step.countBefore : step.countAfter)) return false;
    for (const ObjectChange& c : step.objects) {
        const PathObject& from = forward ? c.before : c.after;
        if (std::memcmp(&network.objects[c.slot], &from, sizeof from) != 0) return false;
    }
    return true;
}

// Replays one whole record; false when its content makes no sense, or, after
// a damaged stretch (`checked`), when it was not made from the state replayed.
bool Replay(RecordKind kind, std::string_view payload, RecoveredSession& s, bool checked) {
    Cursor in(payload);
    switch (kind) {
        case RecordKind::Base:
            // The first record meets a network that is empty already.
            if (!ReadBase(payload, *s.network, s.selection, s.records == 0)) return false;
            // The steps kept so far lead between states before this one, so they go. A bad base
            // returns above and leaves both the network and the history alone.
            s.history.Clear();
            return true;
        case RecordKind::Push: {
            HistoryStep step;
            if (!ReadStep(in, step) || (checked && !Fits(*s.network, step, true))) return false;
            // Applied before the push, which moves the step's contents away.
            ApplyStep(*s.network, s.selection, step, true);
            s.history.Push(std::move(step));
            ++s.steps;
            return true;
        }
        case RecordKind::Amend: {
            HistoryStep step;
            const HistoryStep* last = s.history.Last();
            if (!last || !ReadStep(in, step) || (checked && !Fits(*s.network, *last, false))) return false;
            const Selection selection = s.selection;
            // The record holds the amended step whole, with its "before" side from ahead of the
            // last step. So the last step is taken back first, which also restores slots that the
            // amended one no longer lists.
            ApplyStep(*s.network, s.selection, *last, false);
            if (checked && !Fits(*s.network, step, true)) {
                // The amended step could be tested only on the state with the last one undone.
                // When it doesn't fit, that step is put back, and the selection separately,
                // because a Select record may have changed it since.
                ApplyStep(*s.network, s.selection, *last, true);
                s.selection = selection;
                return false;
            }
            ApplyStep(*s.network, s.selection, step, true);
            s.history.AmendLast([&](HistoryStep& kept) { kept = std::move(step); });
            return true;
        }
        case RecordKind::Undo:
        case RecordKind::Redo: {
            if (!in.AtEnd()) return false;
            const bool forward = kind == RecordKind::Redo;
            // These records carry no step of their own; the history replayed so far supplies it.
            // With none to undo or redo, the record is bad.
            const HistoryStep* step = forward ? s.history.NextRedo() : s.history.NextUndo();
            if (!step || (checked && !Fits(*s.network, *step, forward))) return false;
            ApplyStep(*s.network, s.selection, *step, forward);
            forward ? s.history.StepForward() : s.history.StepBack();
            return true;
        }
        case RecordKind::File:
            s.file = std::string(payload);
            return true;
        case RecordKind::Select: {
            // Read into a local first, so a record of the wrong length leaves the selection as it
            // was.
            const Selection selection = ReadSelection(in);
            if (!in.ok() || !in.AtEnd()) return false;
            s.selection = selection;
            return true;
        }
    }
    // Reached when the kind byte matches no RecordKind, as FrameAt casts whatever byte it finds.
    return false;
}

// Does no bounds check: the caller makes sure that four bytes are there.
std::uint32_t U32At(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

// The kind and payload of the whole record at `at`, and where it ends; false
// when there is none there.
struct Frame {
    RecordKind kind;
    std::string_view payload;
    std::size_t end;
};
bool FrameAt(std::string_view bytes, std::size_t at, bool marked, Frame& frame) {
    const std::size_t frameBytes = marked ? kFrameBytes : kFirstFrameBytes;
    if (bytes.size() - at < frameBytes) return false;
    if (marked && bytes.compare(at, 4, kMark, 4) != 0) return false;
    const std::size_t lengthAt = marked ? at + 4 : at;
    const std::uint32_t length = U32At(bytes, lengthAt);
    // The frame's own size was tested above, so the subtraction can't wrap, and the length is
    // known to fit before the checksum reads that far.
    if (length > kMaxPayload || bytes.size() - at - frameBytes < length) return false;
    // The first version's checksum leaves the length out.
    const std::size_t summed = marked ? lengthAt : lengthAt + 4;
    // The 5 is the length and the kind. For a marked record at 100 with a payload of 20, the
    // length is at 104, the kind at 108, the payload at 109 and the checksum at 129, and the
    // record ends at 133.
    const std::size_t sumAt = lengthAt + 5 + length;
    if (U32At(bytes, sumAt) != Crc32(bytes.data() + summed, sumAt - summed)) return false;
    frame.kind = static_cast<RecordKind>(static_cast<unsigned char>(bytes[lengthAt + 4]));
    frame.payload = bytes.substr(lengthAt + 5, length);
    frame.end = sumAt + 4;
    return true;
}

}  // namespace

namespace journal {

std::string_view Header() { return {kHeader, sizeof kHeader - 1}; }

Version VersionOf(std::string_view bytes) {
    if (bytes.substr(0, sizeof kHeader - 1) == Header() ||
        bytes.substr(0, sizeof kFirstHeader - 1) == std::string_view(kFirstHeader, sizeof kFirstHeader - 1))
        return Version::Readable;
    // Another version's header: its number, then the line's end.
    const std::string_view lead(kHeaderLead, sizeof kHeaderLead - 1);
    if (bytes.substr(0, lead.size()) != lead) return Version::NotAJournal;
    std::size_t at = lead.size();
    while (at < bytes.size() && at < lead.size() + 9 && bytes[at] >= '0' && bytes[at] <= '9') ++at;
    // At least one digit and at most nine, then the line's end: "VANTREL JOURNAL 37" with its line
    // end is Unknown, and the same line without a number is NotAJournal.
    return at > lead.size() && bytes.substr(at, 2) == "\r\n" ? Version::Unknown : Version::NotAJournal;
}

std::string BaseRecord(const PathNetwork& network, const Selection& selection) {
    static const PathObject kEmpty{};
    std::uint32_t n = 0;
    // Counted ahead of the writing because n stands before the objects. The loop below must skip
    // by the same test, or n would be wrong.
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

std::string StepRecord(RecordKind kind, const HistoryStep& step, const PathNetwork* otherSide, bool applied) {
    std::vector<int> tableSlots;
    // A step that holds a table is written as the slots in which its two sides differ. The record
    // then has the form of any other step, and reading it needs no table.
    if (step.HoldsTable() && otherSide) {
        for (int g = 0; g < PathNetwork::kSlots; ++g) {
            if (std::memcmp(&step.Table().objects[g], &otherSide->objects[g], sizeof(PathObject)) != 0)
                tableSlots.push_back(g);
        }
    }
    const std::size_t n = step.objects.size() + tableSlots.size();
    std::string record = Open(kind, 32 + step.name.size() + n * (4 + 2 * kObjectBytes));
    PutU32(record, static_cast<std::uint32_t>(step.name.size()));
    record += step.name;
    PutI32(record, step.countBefore);
    PutI32(record, step.countAfter);
    PutSelection(record, step.selectionBefore);
    PutSelection(record, step.selectionAfter);
    PutU32(record, static_cast<std::uint32_t>(n));
    for (const ObjectChange& c : step.objects) {
        PutI32(record, c.slot);
        PutObject(record, c.before);
        PutObject(record, c.after);
    }
    // The table is the step's far side: the state before it while applied, the state after it
    // while undone. The caller's network is the other one.
    const PathNetwork* before = applied ? &step.Table() : otherSide;
    const PathNetwork* after = applied ? otherSide : &step.Table();
    for (int g : tableSlots) {
        PutI32(record, g);
        PutObject(record, before->objects[g]);
        PutObject(record, after->objects[g]);
    }
    return Seal(std::move(record));
}

std::string MoveRecord(RecordKind kind) { return Seal(Open(kind, 0)); }

std::string FileRecord(std::string_view file) {
    std::string record = Open(RecordKind::File, file.size());
    record += file;
    return Seal(std::move(record));
}

std::string Snapshot(const PathNetwork& network, const Selection& selection, const History& history,
                     std::string_view file) {
    // The state below the oldest step: the applied steps undone, newest first.
    // A table's step is written from the states beside it, met on the way:
    // the state after an applied one, the state before an undone one.
    std::vector<std::string> tableSteps(history.Size());
    // A working copy that is walked through the states, so the document's network isn't touched.
    auto bottom = std::make_unique<PathNetwork>(network);
    Selection bottomSelection = selection;
    for (std::size_t i = history.Position(); i-- > 0;) {
        const HistoryStep& step = history.Step(i);
        // Written before the step is undone: at this point `bottom` is the state after it, and one
        // line later no longer.
        if (step.HoldsTable()) tableSteps[i] = StepRecord(RecordKind::Push, step, bottom.get(), true);
        ApplyStep(*bottom, bottomSelection, step, false);
    }
    // With every step undone the loop above never ran, and the selection would be today's and not
    // the one from before the oldest step.
    if (history.Size() > 0) bottomSelection = history.Step(0).selectionBefore;
    std::string records = BaseRecord(*bottom, bottomSelection);
    if (history.Position() < history.Size()) {
        *bottom = network;
        Selection walked = selection;
        for (std::size_t i = history.Position(); i < history.Size(); ++i) {
            const HistoryStep& step = history.Step(i);
            if (step.HoldsTable()) tableSteps[i] = StepRecord(RecordKind::Push, step, bottom.get(), false);
            ApplyStep(*bottom, walked, step, true);
        }
    }
    bottom.reset();
    for (std::size_t i = 0; i < history.Size(); ++i)
        records += history.Step(i).HoldsTable() ? tableSteps[i] : StepRecord(RecordKind::Push, history.Step(i));
    // All steps are written as pushes, so the replay ends at the newest; these take it back to the
    // position. With five steps of which three are applied, five pushes and two undos follow the
    // base.
    for (std::size_t i = history.Position(); i < history.Size(); ++i) records += MoveRecord(RecordKind::Undo);
    // A selection changed since the last step is no step of its own.
    std::string select = Open(RecordKind::Select, 8);
    PutSelection(select, selection);
    records += Seal(std::move(select));
    if (!file.empty()) records += FileRecord(file);
    return records;
}

}  // namespace journal

// --- The history's listener -------------------------------------------------------------

void HistoryJournal::StartAfresh() {
    std::string records =
        journal::Snapshot(document_.Network(), document_.CurrentSelection(), document_.UndoHistory(), file_);
    // Counts only what is appended after the snapshot, so a large snapshot doesn't bring on the
    // next one.
    bytesSinceFresh_ = 0;
    writer_.Restart(std::move(records));
}

void HistoryJournal::SetFile(std::string file) {
    if (file == file_) return;
    // Stored before Add, which may write a snapshot instead of the record and takes the name from
    // here.
    file_ = std::move(file);
    Add(journal::FileRecord(file_), true);
}

void HistoryJournal::Add(std::string record, bool mayStartAfresh) {
    // The record's own size is counted in, so the limit is noticed before it would be passed.
    if (mayStartAfresh && (writer_.NeedsRestart() || bytesSinceFresh_ + record.size() > kCompactAfter)) {
        StartAfresh();  // it holds this record's step already
        return;
    }
    bytesSinceFresh_ += record.size();
    writer_.Append(std::move(record));
}

// The step told of is the applied one, the document's network the state after it.
void HistoryJournal::StepPushed(const HistoryStep& step) {
    Add(journal::StepRecord(RecordKind::Push, step, &document_.Network()), true);
}

void HistoryJournal::StepAmended(const HistoryStep& step) {
    Add(journal::StepRecord(RecordKind::Amend, step, &document_.Network()), true);
}

// No snapshot from here: CancelGesture moves the history back before it applies the step, so the
// document's network may not match the history's position yet.
void HistoryJournal::SteppedBack() { Add(journal::MoveRecord(RecordKind::Undo), false); }

void HistoryJournal::SteppedForward() { Add(journal::MoveRecord(RecordKind::Redo), false); }

void HistoryJournal::Cleared() {
    // Nothing is left to undo, so the state alone is enough; replaying a base clears the history
    // in turn.
    Add(journal::BaseRecord(document_.Network(), document_.CurrentSelection()), true);
}

// --- Reading -------------------------------------------------------------------------------

RecoveredSession RecoverJournal(std::string_view bytes) {
    RecoveredSession s;
    switch (journal::VersionOf(bytes)) {
        case journal::Version::Readable:
            break;
        case journal::Version::Unknown:
            s.unknownVersion = true;
            return s;
        case journal::Version::NotAJournal:
            // An empty journal isn't damaged, it merely holds nothing.
            s.damaged = !bytes.empty();
            return s;
    }
    const bool marked = bytes.substr(0, journal::Header().size()) == journal::Header();
    std::size_t at = journal::Header().size();  // both versions' headers are as long
    s.wholeBytes = at;
    bool checked = false;  // after a damaged stretch
    while (at < bytes.size()) {
        Frame frame;
        if (FrameAt(bytes, at, marked, frame) && Replay(frame.kind, frame.payload, s, checked)) {
            at = frame.end;
            s.wholeBytes = at;
            ++s.records;
            if (frame.kind == RecordKind::Base) checked = false;  // a whole state: what follows fits it
            continue;
        }
        s.damaged = true;
        // Without marks there is no way to find where the next record begins.
        if (!marked) break;
        checked = true;
        // From at + 1, so that the same mark isn't found again. A mark that turns up by chance
        // inside a payload is turned away by FrameAt, and when none is left, find returns npos and
        // the loop ends.
        at = bytes.find(std::string_view(kMark, 4), at + 1);
    }
    s.damaged = s.damaged || s.wholeBytes != bytes.size();
    return s;
}

}  // namespace vantrel
