// Issues the scene walk's calls as immediate-mode OpenGL, one GL call (or
// glBegin / glEnd group) for each.
#pragma once

#include "view/scene_walk.h"

namespace vantrel {

class GLSceneSink final : public SceneSink {
public:
    void Ground() override;
    void Colour(float r, float g, float b) override;
    void PointSize(float size) override;
    void LineWidth(float width) override;
    void PointSmoothing(bool on) override;
    void InitNames() override;
    void PushName(NodeRef name) override;
    void PopName() override;
    void Points(std::span<const SceneVertex> points) override;
    void Lines(std::span<const SceneSegment> lines) override;
    void Quads(std::span<const SceneQuad> quads) override;
    void Underlay(bool on) override;

private:
    bool depthTestBeforeUnderlay_ = false;
};

}  // namespace vantrel
