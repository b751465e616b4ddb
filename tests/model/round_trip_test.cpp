#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ipl_test_util.h"
#include "tests/support/same_bytes.h"
#include "model/ipl_reader.h"
#include "model/ipl_writer.h"

namespace vantrel::test {
namespace {


// A network with the kinds of values a file carries: whole numbers, sixteenths,
// eighths of a unit, negative and large coordinates, a spawn rate, a disabled object.
std::unique_ptr<PathNetwork> SampleNetwork() {
    auto net = NewNetwork();
    const ObjectType types[] = {ObjectType::Car, ObjectType::Ped, ObjectType::None, ObjectType::Boat};
    net->objectCount = 4;
    for (int o = 1; o <= 4; ++o) {
        PathObject& object = net->objects[o];
        object.type = types[o - 1];
        for (int n = 0; n < 5 + o; ++n) {
            PathNode& node = object.nodes[n];
            node.kind = n == 0 ? 1 : 2;
            node.nextNode = n == 0 ? -1 : n - 1;
            node.unknown = static_cast<float>(o);
            node.x = -1999.875f + 311.125f * n + o;
            node.y = 6249.0f - 0.0625f * n;        // 16-fold a whole number below 1e5
            node.z = (0.125f * n - 9999.0f) / 16.0f;  // multiple of 1/8 in the file
            node.wideness = 0.5f * n;
            node.flag1 = static_cast<float>(n % 2);
            node.flag5 = n == 2 ? 0.5f : 1.0f;
        }
    }
    return net;
}

TEST(RoundTrip, ExportThenLoadGivesTheSameObjectsWithoutTheDisabledOne) {
    const auto net = SampleNetwork();
    auto back = NewNetwork();
    ReadPathSection(WritePathFile(*net, nullptr), *back, ReadRules::Load, nullptr);

    ASSERT_EQ(back->objectCount, 3);
    const int from[] = {0, 1, 2, 4};  // object i read back came from object from[i]
    for (int o = 1; o <= 3; ++o) {
        const PathObject& a = net->objects[from[o]];
        const PathObject& b = back->objects[o];
        EXPECT_EQ(a.type, b.type);
        for (int n = 0; n < 12; ++n) {
            for (int f = 0; f < 12; ++f) {
                EXPECT_EQ(a.nodes[n].field(f), b.nodes[n].field(f))
                    << "object " << o << " node " << n << " field " << f;
            }
        }
    }
    EXPECT_TRUE(SlotEmpty(back->objects[4]));
}

TEST(RoundTrip, ASecondExportOfTheSameObjectsIsStable) {
    auto first = NewNetwork();
    ReadPathSection(WritePathFile(*SampleNetwork(), nullptr), *first, ReadRules::Import, nullptr);
    const std::string once = WritePathFile(*first, nullptr);
    auto second = NewNetwork();
    ReadPathSection(once, *second, ReadRules::Import, nullptr);
    EXPECT_SAME_BYTES(once, WritePathFile(*second, nullptr));
}

}  // namespace
}  // namespace vantrel::test
