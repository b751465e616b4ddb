// A journal damaged in the middle, and journals of other versions: the read
// goes on at the next good record after a damaged one and replays what fits
// the network as it stands; a journal written by the first version (records
// without marks) still reads back; one of a version this editor does not
// know is named as such and not read.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "edit/journal.h"
#include "tests/edit/journal_fixture.h"

namespace vantrel::test {
namespace {

using journal::RecordKind;

// Three objects whose first node's x tells each one's state.
PathObject ObjectAt(float x) {
    PathObject o;
    o.type = ObjectType::Car;
    o.nodes[0].kind = 1;
    o.nodes[0].nextNode = -1;
    o.nodes[0].x = x;
    return o;
}

std::string Base(float x1, float x2, float x3) {
    PathNetwork network;
    network.objects[1] = ObjectAt(x1);
    network.objects[2] = ObjectAt(x2);
    network.objects[3] = ObjectAt(x3);
    network.objectCount = 3;
    return journal::BaseRecord(network, {});
}

// Object `slot` moved from `from` to `to`.
std::string Move(int slot, float from, float to) {
    HistoryStep step;
    step.name = "Move Node";
    step.objects.push_back({slot, ObjectAt(from), ObjectAt(to)});
    step.countBefore = step.countAfter = 3;
    return journal::StepRecord(RecordKind::Push, step);
}

std::string Damaged(std::string record) {
    record[record.size() / 2] ^= 0x40;
    return record;
}

// A mark and a length, and then not what they promise.
constexpr char kNoRecord[] = "\x1AVJR\x10\0\0\0 no record";

TEST(JournalDamageTest, TheReadGoesOnAfterADamagedRecordWithWhatFits) {
    const std::string undo = journal::MoveRecord(RecordKind::Undo);
    const struct {
        const char* what;
        std::vector<std::string> records;
        std::array<float, 3> x;  // objects 1 to 3 as replayed
        std::size_t steps;
    } cases[] = {
        {"a later step of another object", {Base(0, 0, 0), Move(1, 0, 1), Damaged(Move(2, 0, 2)), Move(3, 0, 3)},
         {1, 0, 3}, 2},
        {"a step made after the damaged one is skipped; a base after it is a whole state",
         {Base(0, 0, 0), Move(1, 0, 1), Damaged(Move(2, 0, 2)), Move(2, 2, 4), Base(7, 8, 9), Move(1, 7, 5)},
         {5, 8, 9}, 2},
        {"an undo of a step that matches", {Base(0, 0, 0), Move(1, 0, 1), Damaged(Move(2, 0, 2)), undo}, {0, 0, 0}, 1},
        {"a step made after a lost undo is skipped", {Base(0, 0, 0), Move(1, 0, 1), Damaged(undo), Move(1, 0, 3), Move(2, 0, 2)},
         {1, 2, 0}, 2},
        {"bytes that are no record, holding a record's mark",
         {Base(0, 0, 0), Move(1, 0, 1), std::string(kNoRecord, sizeof kNoRecord - 1), Move(3, 0, 6)}, {1, 0, 6}, 2},
        {"a record cut short in the middle", {Base(0, 0, 0), Move(1, 0, 1).substr(0, 30), Move(2, 0, 2)}, {0, 2, 0}, 1},
    };
    for (const auto& c : cases) {
        std::string bytes(journal::Header());
        for (const std::string& record : c.records) bytes += record;
        const RecoveredSession r = RecoverJournal(bytes);
        EXPECT_TRUE(r.damaged) << c.what;
        EXPECT_EQ(r.steps, c.steps) << c.what;
        for (int g = 1; g <= 3; ++g) EXPECT_EQ(r.network->objects[g].nodes[0].x, c.x[g - 1]) << c.what << ", object " << g;
        EXPECT_EQ(r.network->objectCount, 3) << c.what;
    }
}

// The first version's framing: length, kind, payload, and the checksum of kind and payload.
std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = ~0u;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

std::string FirstVersion(const std::string& journal) {
    std::string out = "VANTREL JOURNAL 1\r\n";
    for (std::size_t at = journal::Header().size(); at < journal.size();) {
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i) length |= std::uint32_t(static_cast<unsigned char>(journal[at + 4 + i])) << (8 * i);
        const std::string_view body = std::string_view(journal).substr(at + 8, 1 + length);
        out += journal.substr(at + 4, 4);
        out += body;
        const std::uint32_t sum = Crc32(body);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(sum >> (8 * i)));
        at += 4 + 4 + 1 + length + 4;
    }
    return out;
}

TEST(JournalDamageTest, AJournalOfTheFirstVersionReadsBackUpToItsFirstBadRecord) {
    TempFolder folder;
    Journalled j(folder.File("first.vtj"));
    Edit(j.document);
    const std::string first = FirstVersion(j.Bytes());
    const RecoveredSession whole = RecoverJournal(first);
    EXPECT_FALSE(whole.damaged);
    ExpectSameAs(whole, j.document, "the first version");

    // Without marks there is nothing to go on at: the read stops.
    std::string damaged = first;
    damaged[damaged.size() / 2] ^= 0x40;
    const RecoveredSession cut = RecoverJournal(damaged);
    EXPECT_TRUE(cut.damaged);
    EXPECT_LT(cut.wholeBytes, damaged.size() / 2);
    EXPECT_LT(cut.records, whole.records);
}

TEST(JournalDamageTest, AJournalOfAnotherVersionIsNamedAndNotRead) {
    const std::string rest = Base(1, 2, 3) + Move(1, 1, 4);
    const struct {
        const char* what;
        std::string bytes;
        journal::Version version;
    } cases[] = {
        {"this version", std::string(journal::Header()) + rest, journal::Version::Readable},
        {"the first version", "VANTREL JOURNAL 1\r\n", journal::Version::Readable},
        {"a later version", "VANTREL JOURNAL 3\r\n" + rest, journal::Version::Unknown},
        {"a far later version", "VANTREL JOURNAL 12\r\n", journal::Version::Unknown},
        {"a header without a number", "VANTREL JOURNAL x\r\n" + rest, journal::Version::NotAJournal},
        {"a header cut short", "VANTREL JOURNAL 3", journal::Version::NotAJournal},
        {"another file", "path\r\nend\r\n", journal::Version::NotAJournal},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(journal::VersionOf(c.bytes), c.version) << c.what;
        const RecoveredSession r = RecoverJournal(c.bytes);
        EXPECT_EQ(r.unknownVersion, c.version == journal::Version::Unknown) << c.what;
        if (c.version == journal::Version::Unknown) {
            EXPECT_FALSE(r.damaged) << c.what;
            EXPECT_FALSE(r.HasWork()) << c.what;
        }
    }
}

}  // namespace
}  // namespace vantrel::test
