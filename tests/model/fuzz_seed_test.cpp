// The fuzz seed made by fuzz/make_capacity_seed.sh: within the fuzzer's input
// bound, it must take the reader to its 4,999-object stop under both rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/ipl_reader.h"
#include "model/path_network.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {
namespace {

constexpr std::size_t kFuzzMaxLen = 262144;  // scripts/fuzz.sh's -max_len

TEST(FuzzSeed, ReachesTheStopWithinTheFuzzerBound) {
    const std::string seed = ReadWhole(VANTREL_SOURCE_DIR "/fuzz/corpus/capacity/capacity_compact.ipl");
    ASSERT_FALSE(seed.empty());
    EXPECT_LE(seed.size(), kFuzzMaxLen);
    for (const ReadRules rules : {ReadRules::Load, ReadRules::Import}) {
        auto net = std::make_unique<PathNetwork>();
        ClearNetwork(*net);
        const ReadOutcome outcome = ReadPathSection(seed, *net, rules, nullptr);
        EXPECT_EQ(outcome.objectsRead, PathNetwork::kCapacity) << static_cast<int>(rules);
        EXPECT_TRUE(outcome.truncated) << static_cast<int>(rules);
    }
}

}  // namespace
}  // namespace vantrel::test
