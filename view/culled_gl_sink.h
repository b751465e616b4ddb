// The immediate-mode sink that leaves out the points and lines lying wholly
// outside the view: they would light no pixel, so the picture is the same.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "view/gl_scene_sink.h"
#include "view/view_bounds.h"

namespace vantrel {

class CulledGLSink final : public SceneSink {
public:
    // No view: nothing is left out.
    explicit CulledGLSink(const std::optional<ViewRect>& view) : view_(view) {}

    void Ground() override { gl_.Ground(); }
    void Colour(float r, float g, float b) override { gl_.Colour(r, g, b); }
    void PointSize(float size) override { gl_.PointSize(size); }
    void LineWidth(float width) override { gl_.LineWidth(width); }
    void PointSmoothing(bool on) override { gl_.PointSmoothing(on); }
    void InitNames() override { gl_.InitNames(); }
    void PushName(NodeRef name) override { gl_.PushName(name); }
    void PopName() override { gl_.PopName(); }
    void Points(std::span<const SceneVertex> points) override;
    void Lines(std::span<const SceneSegment> lines) override;
    void Quads(std::span<const SceneQuad> quads) override { gl_.Quads(quads); }
    void Underlay(bool on) override { gl_.Underlay(on); }

private:
    GLSceneSink gl_;
    std::optional<ViewRect> view_;
    std::vector<SceneVertex> points_;
    std::vector<SceneSegment> lines_;
    // Lines sent as arrays: each end once where a segment starts at the
    // last one's end (a ring's, a route's), the same vertices as before.
    std::vector<float> ends_;
    std::vector<std::uint32_t> endIndices_;
    void DrawShared(std::span<const SceneSegment> lines);
};

}  // namespace vantrel
