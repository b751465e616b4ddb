// Fills the batch from the walk of the unselected objects: their points and
// links with their place in the drawing order, and the colour state as the
// immediate-mode drawing leaves it (a node of another kind keeps whatever was
// set last, a link's magenta included). Window-free.
#pragma once

#include <array>
#include <vector>

#include "view/scene_batch.h"
#include "view/scene_walk.h"

namespace vantrel {

class BatchSink final : public SceneSink {
public:
    BatchSink(std::vector<BatchPoint>& points, std::vector<BatchLink>& links) : points_(points), links_(links) {}

    int SequenceLength() const { return sequence_; }
    // The points drawn before any colour was set.
    int LeadingPoints() const { return leading_; }
    std::array<float, 3> CurrentColour() const { return colour_; }

    void Colour(float r, float g, float b) override;
    void PushName(NodeRef name) override { name_ = name; }
    void PopName() override { name_ = 0; }
    void Points(std::span<const SceneVertex> points) override;
    void Lines(std::span<const SceneSegment> lines) override;
    // Sizes and widths are the same for every unselected object, and the
    // rest lies outside the unselected part.
    void Ground() override {}
    void PointSize(float) override {}
    void LineWidth(float) override {}
    void PointSmoothing(bool) override {}
    void InitNames() override {}
    void Quads(std::span<const SceneQuad>) override {}
    void Underlay(bool) override {}

private:
    std::vector<BatchPoint>& points_;
    std::vector<BatchLink>& links_;
    int sequence_ = 0;
    int leading_ = 0;
    std::array<float, 3> colour_{kStartColour[0], kStartColour[1], kStartColour[2]};
    bool coloured_ = false;
    NodeRef name_ = 0;
};

// Fills the batch's roads from the walk of the unselected objects' roads:
// bands and lane lines in drawing order with the colour of each, and the
// colour and line width the walk leaves behind.
class RoadBatchSink final : public SceneSink {
public:
    explicit RoadBatchSink(BatchRoads& roads) : roads_(roads) {}

    void Colour(float r, float g, float b) override { roads_.endColour = {r, g, b}; }
    void LineWidth(float width) override { roads_.endLineWidth = width; }
    void Underlay(bool on) override { roads_.walked = roads_.walked || on; }
    void Quads(std::span<const SceneQuad> quads) override;
    void Lines(std::span<const SceneSegment> lines) override;
    // None of these come with roads.
    void Ground() override {}
    void PointSize(float) override {}
    void PointSmoothing(bool) override {}
    void InitNames() override {}
    void PushName(NodeRef) override {}
    void PopName() override {}
    void Points(std::span<const SceneVertex>) override {}

private:
    BatchRoads& roads_;
};

}  // namespace vantrel
