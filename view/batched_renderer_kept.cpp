// The batched frame's entry: the whole frame, or the kept picture with the
// pixels around what changed drawn anew.
#include "view/batched_renderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#ifndef GL_FRAMEBUFFER_BINDING
#define GL_FRAMEBUFFER_BINDING 0x8CA6
#endif

namespace vantrel {

std::vector<double> BatchedRenderer::DrawingState(const std::array<float, 16>& m, const PixelRect& viewport) const {
    std::vector<double> state(m.begin(), m.end());
    state.insert(state.end(), viewport.begin(), viewport.end());
    GLint framebuffer = 0, texture = 0, depthFunc = 0, envMode = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    GLfloat clear[4], texCoord[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texCoord);
    state.insert(state.end(), {double(framebuffer), double(texture), double(depthFunc), double(envMode),
                               double(glIsEnabled(GL_TEXTURE_2D)), double(glIsEnabled(GL_DEPTH_TEST)),
                               double(batch_->Revision()), double(static_cast<int>(lastPath_))});
    state.insert(state.end(), clear, clear + 4);
    state.insert(state.end(), texCoord, texCoord + 4);
    return state;
}

void BatchedRenderer::DrawOverKept(const SceneInputs& scene, const FrameChange& change,
                                   const std::array<float, 16>& m, const PixelRect& viewport) {
    kept_.Draw(viewport);
    if (!change.changed) return;
    const GroundBox& b = *change.changed;
    // Wider than any point or line, and than the spread of what lies above the ground.
    const double margin = kViewMarginPixels + 0.02 * std::max(viewport[2], viewport[3]);
    const auto pixels = PixelsOfGround(m, viewport[2], viewport[3], ViewRect{b.minX, b.minY, b.maxX, b.maxY}, margin);
    const int x0 = std::clamp(static_cast<int>(std::floor((*pixels)[0])), 0, viewport[2]);
    const int y0 = std::clamp(static_cast<int>(std::floor((*pixels)[1])), 0, viewport[3]);
    const int x1 = std::clamp(static_cast<int>(std::ceil((*pixels)[2])), 0, viewport[2]);
    const int y1 = std::clamp(static_cast<int>(std::ceil((*pixels)[3])), 0, viewport[3]);
    if (x1 <= x0 || y1 <= y0) return;
    const PixelRect rect = {viewport[0] + x0, viewport[1] + y0, x1 - x0, y1 - y0};
    // Only what may reach a pixel of the rectangle is sent; the scissor keeps
    // every other pixel as kept.
    view_ = GroundOfPixels(m, viewport[2], viewport[3], x0, y0, x1, y1, kViewMarginPixels);
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect[0], rect[1], rect[2], rect[3]);
    DrawFrame(scene);
    glDisable(GL_SCISSOR_TEST);
    kept_.Store(rect, viewport);
}

void BatchedRenderer::Render(const SceneInputs& scene) {
    std::array<float, 16> m{};
    glGetFloatv(GL_PROJECTION_MATRIX, m.data());
    PixelRect viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    groupsLeftOut_ = 0;
    lastKept_ = false;
    view_ = VisibleGround(m, viewport[2], viewport[3], kViewMarginPixels);
    // Decided, and measured if need be, before anything of the frame is drawn.
    lastPath_ = Plan(scene);
    if (lastPath_ == Path::Immediate) {
        record_.reset();
        kept_.Forget();
        RenderScene(scene);
        return;
    }
    // A scissor set by the caller would cut what the layer keeps.
    if (glIsEnabled(GL_SCISSOR_TEST)) {
        record_.reset();
        kept_.Forget();
        DrawFrame(scene);
        return;
    }
    FrameRecord now = RecordFrame(scene, DrawingState(m, viewport));
    const FrameChange change = record_ ? ChangeBetween(*record_, now) : FrameChange{};
    // The plain projection is what tells pixels from ground rectangles.
    if (!change.whole && kept_.Holds() && view_) {
        DrawOverKept(scene, change, m, viewport);
        lastKept_ = true;
    } else {
        DrawFrame(scene);
        // Kept only once the camera stands still: a pan or zoom would copy
        // every frame for nothing.
        if (record_ && record_->state == now.state) {
            kept_.Store(viewport, viewport);
        } else {
            kept_.Forget();
        }
    }
    record_ = std::move(now);
}

}  // namespace vantrel
