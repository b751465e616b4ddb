/*
 * Builds the sample town and checks it at each stage: the network in memory, the text it is
 * written to, the game folder and the ground picture. Town() gives a test its own network, on
 * which the link rules, the joints between objects and the round trip through WritePathFile and
 * ReadPathSection are checked. The joint check runs on the built network and again on the one read
 * back. Digests pin the generated bytes. GroundMapTest draws one picture and builds one network
 * for its whole suite, then looks up the pixel under each path node.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "edit/path_editor.h"
#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "tests/edit/consistency.h"
#include "tests/support/same_bytes.h"
#include "tests/support/temp_folder.h"
#include "tools/sample_town/ground_colours.h"
#include "tools/sample_town/sample_town.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<PathNetwork> Town() {
    auto net = std::make_unique<PathNetwork>();
    sample::BuildSampleTown(*net);
    return net;
}

// Peds walk a graph of their own; cars and boats share one.
int Graph(ObjectType type) { return type == ObjectType::Ped ? 0 : 1; }

struct EndNode {
    int object;
    int graph;
    float x, y;
};

// Objects are numbered from 1 to objectCount, so entry 0 of the table is passed over. Only nodes
// of kind 1 are ends; kind 0 marks an empty slot.
std::vector<EndNode> EndNodes(const PathNetwork& net) {
    std::vector<EndNode> ends;
    for (int g = 1; g <= net.objectCount; ++g) {
        for (const PathNode& node : net.objects[g].nodes) {
            if (node.kind == 1) ends.push_back({g, Graph(net.objects[g].type), node.x, node.y});
        }
    }
    return ends;
}

// Every end node meets exactly one end node of another object of its graph at
// the same place, and no two places of one graph nearly match.
void ExpectJoinedInPairs(const PathNetwork& net) {
    // The key holds the exact floats, so two ends meet only if their coordinates are equal. Ends
    // at x 100 and x 100.0625 make two places with one object each, and fail the size check below.
    std::map<std::tuple<int, float, float>, std::vector<int>> at;
    for (const EndNode& e : EndNodes(net)) at[{e.graph, e.x, e.y}].push_back(e.object);
    for (const auto& [place, objects] : at) {
        const auto [graph, x, y] = place;
        // A failure leaves this function before objects[1] is read from a list of one; the calling
        // test itself goes on.
        ASSERT_EQ(objects.size(), 2u) << "graph " << graph << " at " << x << ", " << y;
        // Two ends of one object at the same place would also count as 2, so the size alone does
        // not prove a joint.
        EXPECT_NE(objects[0], objects[1]) << x << ", " << y;
    }
    std::vector<std::tuple<int, float, float>> places;
    for (const auto& entry : at) places.push_back(entry.first);
    for (size_t a = 0; a < places.size(); ++a) {
        for (size_t b = a + 1; b < places.size(); ++b) {
            const auto [ga, xa, ya] = places[a];
            const auto [gb, xb, yb] = places[b];
            if (ga != gb) continue;
            EXPECT_GT(std::hypot(xa - xb, ya - yb), 1.0f) << xa << ", " << ya;
        }
    }
}

TEST(SampleTownTest, EveryObjectObeysTheLinkRulesAndIsATree) {
    auto net = Town();
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(CheckNetwork(*net, Selection{}).empty()) << CheckNetwork(*net, Selection{}).front();

    std::map<ObjectType, int> perType;
    for (int g = 1; g <= net->objectCount; ++g) {
        const PathObject& object = net->objects[g];
        ++perType[object.type];
        EXPECT_TRUE(LinksFormTrees(object)) << g;
        EXPECT_NE(object.nodes[0].kind, 0) << g;
        for (const PathNode& node : object.nodes) {
            if (node.kind == 0) continue;
            EXPECT_LE(std::fabs(node.x), 2000.0f);
            EXPECT_LE(std::fabs(node.y), 2000.0f);
        }
    }
    EXPECT_GE(net->objectCount, 200);
    EXPECT_LE(net->objectCount, 600);
    // operator[] gives a type that did not occur a count of 0, so a missing type fails the check.
    EXPECT_GT(perType[ObjectType::Car], 50);
    EXPECT_GT(perType[ObjectType::Ped], 50);
    EXPECT_GE(perType[ObjectType::Boat], 4);
    EXPECT_LE(perType[ObjectType::Car] + perType[ObjectType::Boat], 1024);  // what the game keeps
    EXPECT_LE(perType[ObjectType::Ped], 1214);
}

TEST(SampleTownTest, NeighboursAreJoinedWhereTheirEndNodesMeet) {
    auto net = Town();
    ExpectJoinedInPairs(*net);
}

TEST(SampleTownTest, TheFileReadsBackToTheSameConsistentTown) {
    auto net = Town();
    const std::string file = WritePathFile(*net, nullptr);
    auto back = std::make_unique<PathNetwork>();
    ReadPathSection(file, *back, ReadRules::Load, nullptr);

    ASSERT_EQ(back->objectCount, net->objectCount);
    EXPECT_TRUE(CheckNetwork(*back, Selection{}).empty()) << CheckNetwork(*back, Selection{}).front();
    for (int g = 1; g <= net->objectCount; ++g) {
        EXPECT_EQ(back->objects[g].type, net->objects[g].type);
        for (int n = 0; n < PathObject::kNodeSlots; ++n) {
            const PathNode& a = net->objects[g].nodes[n];
            const PathNode& b = back->objects[g].nodes[n];
            if (a.kind == 0) {
                EXPECT_EQ(b.kind, 0);
                continue;
            }
            EXPECT_EQ(b.kind, a.kind);
            EXPECT_EQ(b.nextNode, a.nextNode);
            // A change of 0.0005 in the 16-fold is about 0.00003 here, and floats near 2000 are
            // about 0.0001 apart, so 0.001 leaves room for both.
            EXPECT_NEAR(b.x, a.x, 0.001f);  // three decimals of the 16-fold
            EXPECT_NEAR(b.y, a.y, 0.001f);
            EXPECT_EQ(b.z, a.z);
        }
    }
    // The tolerance above would let the two ends of a joint drift apart; this demands that they
    // still read back as equal floats.
    ExpectJoinedInPairs(*back);
}

// 64-bit FNV-1a: short enough to commit, and any changed byte changes it.
std::uint64_t Fnv1a(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    // Without the cast a byte above 0x7F could be sign-extended and flip the upper bits of the
    // hash. The product wraps at 64 bits, which is defined for unsigned types.
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    return hash;
}

// The town's bytes are what every user first loads, and what the end-to-end
// test shows: a change to them must be made on purpose, with new digests here.
TEST(SampleTownTest, GeneratorsGiveTheCommittedBytes) {
    const std::string file = sample::SampleTownPathFile();
    EXPECT_EQ(file.size(), 258971u);
    EXPECT_EQ(Fnv1a(file), 0x9a291fae40eb365cu) << std::hex << Fnv1a(file);
    const std::string bmp = sample::EncodeBmp(sample::DrawGroundMap(256));
    EXPECT_EQ(Fnv1a(bmp), 0x8a9116b1d7c761f9u) << std::hex << Fnv1a(bmp);
}

TEST(SampleTownTest, TheGameFolderHoldsThePathFile) {
    const TempFolder folder;
    const fs::path dir = folder.Root() / "game";
    std::string error;
    ASSERT_TRUE(sample::WriteSampleGame(dir.string(), error)) << error;
    ASSERT_TRUE(sample::WriteSampleGame(dir.string(), error)) << error;  // over an earlier one

    std::string bytes;
    ASSERT_TRUE(ReadFileBytes((dir / "data" / "maps" / "paths.ipl").string(), bytes, error)) << error;
    EXPECT_SAME_BYTES(sample::SampleTownPathFile(), bytes);
    EXPECT_FALSE(fs::exists(dir / "gta-vc.exe")) << "the stand-in is a program the build makes";
}

// The picture and the network are made once and shared by the suite's tests, which must therefore
// only read them.
class GroundMapTest : public testing::Test {
protected:
    static constexpr int kSize = 1024;
    static void SetUpTestSuite() {
        image_ = new sample::RgbImage(sample::DrawGroundMap(kSize));
        // release() hands the network to the raw pointer; TearDownTestSuite deletes it.
        net_ = Town().release();
    }
    static void TearDownTestSuite() {
        delete image_;
        delete net_;
    }
    // Rows follow each other without gaps, three bytes to a pixel: (2, 1) starts at byte (1024 +
    // 2) * 3 = 3078. Both coordinates must lie in 0 to kSize - 1.
    static sample::Rgb PixelAt(int px, int py) {
        const std::uint8_t* p = &image_->rgb[(static_cast<size_t>(py) * kSize + px) * 3];
        return {p[0], p[1], p[2]};
    }
    // The pixel that world (x, y) falls on; row 0 is y = -2000.
    static sample::Rgb WorldPixel(float x, float y) {
        // One pixel covers about 3.9 units: x 0 gives column 512 and x 250 gives 576. x and y must
        // stay below 2000, since 2000 itself gives 1024, one past the last pixel.
        const int px = static_cast<int>(std::floor((x + 2000.0f) / 4000.0f * kSize));
        const int py = static_cast<int>(std::floor((y + 2000.0f) / 4000.0f * kSize));
        return PixelAt(px, py);
    }
    static sample::RgbImage* image_;
    static PathNetwork* net_;
};

sample::RgbImage* GroundMapTest::image_ = nullptr;
PathNetwork* GroundMapTest::net_ = nullptr;

TEST_F(GroundMapTest, IsAWhiteCorneredBottomUpBmp) {
    const std::string bmp = sample::EncodeBmp(*image_);
    // Reads four bytes, lowest first. Each goes through unsigned char, so that 0xFF does not
    // become -1, and is widened before the shift, so that the top byte does not overflow an int.
    auto u32 = [&](size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at + 3])) << 24;
    };
    // The headers take 14 + 40 bytes. BMP rows are padded to a multiple of 4 bytes, and 1024 * 3 =
    // 3072 is one already, so no padding is counted.
    ASSERT_EQ(bmp.size(), 54u + kSize * kSize * 3);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(u32(2), bmp.size());
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), static_cast<std::uint32_t>(kSize));
    EXPECT_EQ(u32(22), static_cast<std::uint32_t>(kSize));  // positive height: bottom row first
    // Two 16-bit fields share these four bytes: the plane count in the low half, the bits per
    // pixel in the high half.
    EXPECT_EQ(u32(26) & 0xFFFF, 1u);
    EXPECT_EQ(u32(26) >> 16, 24u);
    EXPECT_EQ(u32(30), 0u);  // uncompressed

    for (auto [px, py] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}}) {
        EXPECT_EQ(PixelAt(px, py), sample::colours::kWhite) << px << ", " << py;
        const size_t at = 54 + (static_cast<size_t>(py) * kSize + px) * 3;
        EXPECT_EQ(bmp.substr(at, 3), "\xFF\xFF\xFF");
    }
    // Pixels are stored blue first: the first pixel after the corner is sea.
    EXPECT_EQ(static_cast<unsigned char>(bmp[54 + 3]), sample::colours::kSea.b);
    // Pixel 1 takes bytes 57 to 59, so its red is the last of them. The white corners cannot show
    // a wrong channel order, as their three bytes are equal.
    EXPECT_EQ(static_cast<unsigned char>(bmp[54 + 5]), sample::colours::kSea.r);
}

// The picture is drawn from the same layout: cars drive on asphalt, people
// walk on pavements, boats float on water.
TEST_F(GroundMapTest, EveryPathLiesOnItsGround) {
    int checked = 0;
    for (int g = 1; g <= net_->objectCount; ++g) {
        const ObjectType type = net_->objects[g].type;
        for (const PathNode& node : net_->objects[g].nodes) {
            if (node.kind == 0) continue;
            const sample::Rgb ground = WorldPixel(node.x, node.y);
            ++checked;
            switch (type) {
                case ObjectType::Car:
                    EXPECT_EQ(ground, sample::colours::kAsphalt) << node.x << ", " << node.y;
                    break;
                case ObjectType::Ped:
                    EXPECT_EQ(ground, sample::colours::kPavement) << node.x << ", " << node.y;
                    break;
                default:
                    EXPECT_TRUE(ground == sample::colours::kSea || ground == sample::colours::kCanal)
                        << node.x << ", " << node.y;
            }
        }
    }
    // Keeps the loop from passing on an empty or nearly empty network.
    EXPECT_GT(checked, 1000);
    EXPECT_EQ(WorldPixel(0, -1900), sample::colours::kSea);  // the bottom of the picture is the south
    EXPECT_EQ(WorldPixel(250, 260), sample::colours::kCanal);
    EXPECT_EQ(WorldPixel(1600, 1600), sample::colours::kGrass);
}

}  // namespace
}  // namespace vantrel::test
