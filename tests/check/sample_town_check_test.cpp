// The sample town is what a new user sees first: it must check clean, both as
// built and as read back from the file the build ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "model/check/finding_format.h"
#include "model/check/network_check.h"
#include "model/ipl_reader.h"
#include "tools/sample_town/sample_town.h"

namespace vantrel::test {

using namespace vantrel::check;
namespace {

std::string Listing(const Findings& findings) {
    std::string text;
    for (const Finding& f : findings) text += "  " + f.code + " " + FindingLine(f) + "\n";
    return text;
}

TEST(SampleTownCheck, AsBuiltIsClean) {
    auto net = std::make_unique<PathNetwork>();
    sample::BuildSampleTown(*net);
    ASSERT_GT(net->objectCount, 0);
    const Findings findings = CheckNetwork(*net);
    EXPECT_TRUE(findings.empty()) << Listing(findings);
}

TEST(SampleTownCheck, ShippedFileIsClean) {
    auto net = std::make_unique<PathNetwork>();
    ClearNetwork(*net);
    const ReadOutcome outcome =
        ReadPathSection(sample::SampleTownPathFile(), *net, ReadRules::Load, nullptr);
    ASSERT_GT(outcome.objectsRead, 0);
    const Findings findings = CheckNetwork(*net);
    EXPECT_TRUE(findings.empty()) << Listing(findings);
}

// The town is clean because its joints are exact, not because the check looks
// away: nudging one street end off its junction shows up at once.
TEST(SampleTownCheck, NudgedStreetEndIsFound) {
    auto net = std::make_unique<PathNetwork>();
    sample::BuildSampleTown(*net);
    int g = 1;
    while (g <= net->objectCount && net->objects[g].type != ObjectType::Car) ++g;
    ASSERT_LE(g, net->objectCount);
    int n = 0;
    while (net->objects[g].nodes[n].kind != 1.0f) ++n;
    net->objects[g].nodes[n].x += 0.5f;

    const Findings findings = CheckNetwork(*net);
    auto has = [&](const char* code, int object, int node) {
        return std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
            return f.code == code && f.object == object && f.node == node;
        });
    };
    // The game still joins ends half a unit apart: one near miss, no open end.
    EXPECT_TRUE(has("joint-near", g, n) || std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
                    return f.code == "joint-near" && f.message.find("object " + std::to_string(g) + " node " +
                                                                    std::to_string(n)) != std::string::npos;
                }))
        << Listing(findings);
    EXPECT_EQ(std::count_if(findings.begin(), findings.end(),
                            [](const Finding& f) { return f.code == "joint-open"; }),
              0)
        << Listing(findings);
    EXPECT_EQ(findings.size(), 1u) << Listing(findings);
}

}  // namespace
}  // namespace vantrel::test
