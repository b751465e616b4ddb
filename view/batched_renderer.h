// Draws the same picture as RenderScene, pixel for pixel, with the nodes and
// links of all unselected objects, and their roads, taken from vertex arrays
// built once per change of the scene (not per pan or zoom). The selected object, the
// selected node, the cross and the connection points are few and keep
// immediate mode.
//
// Every part is sent only where it may reach into the view: the arrays by
// runs of nearby primitives, the immediate-mode rest primitive by primitive.
// Once a frame was drawn twice from the same camera, its picture is kept:
// a frame that differs only in the selected object (as long as it stays
// selected), the rings or the selection box draws the kept picture and
// redraws only the pixels around what changed, with everything else left
// out; any other change, a resize or a camera move draws the whole frame.
//
// Where the picture depends on the order of points and links (links cover
// points only where their depth differs from the points' after rounding to
// the depth buffer, and without the map there is no depth test at all), the
// points and links are drawn in two calls with the drawing order encoded in
// their depth, so the last one drawn still wins every pixel; their pixels
// are then put back to the depth of z 0, which is what the route, the rings
// and the selected object meet in the immediate frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "view/diff_overlay_renderer.h"
#include "view/frame_change.h"
#include "view/kept_layer.h"
#include "view/scene_batch.h"
#include "view/scene_renderer.h"
#include "view/scene_walk.h"
#include "view/view_bounds.h"

namespace vantrel {

class BatchedRenderer {
public:
    // How the last frame drew the unselected objects.
    enum class Path {
        Nothing,          // no unselected node shown
        Arrays,           // points, then links, each in one call
        ArraysLinksFirst, // links, then points: points are nearer after rounding
        OrderedByDepth,   // points and links in two calls, order kept in the depth
        Immediate,        // the immediate-mode scene (no suitable depth buffer)
    };

    // Same preconditions and the same picture as RenderScene; needs a
    // current context that stays the same between calls (Reset otherwise).
    void Render(const SceneInputs& scene);
    // Forgets what belongs to the context.
    void Reset();
    Path LastPath() const { return lastPath_; }
    // Whether the last frame was drawn over the kept picture.
    bool LastKept() const { return lastKept_; }
    // The next frame is drawn whole, whatever it shares with the last.
    void ForgetKept() { record_.reset(); }
    // Runs of points, links and roads the last frame left out as out of view.
    int LastGroupsLeftOut() const { return groupsLeftOut_; }

    // How the last frame drew the differences.
    const DiffOverlayRenderer& Differences() const { return differences_; }

    // The batch it draws from; the view shares it with the CPU pick.
    void ShareBatch(SceneBatch* batch);

private:
    // What the depth buffer does with points at z 0 and links at z 0.1
    // under the current projection, measured by drawing one of each.
    struct DepthProbe {
        bool pointsShown = false;  // not beyond the far plane
        bool linksShown = false;
        std::uint32_t pointDepth = 0;
        std::uint32_t linkDepth = 0;
        int depthBits = 0;
    };
    const DepthProbe& Probe(const std::array<float, 16>& projection);
    void UpdateArrays();
    void DrawFrame(const SceneInputs& scene);
    // What the picture depends on besides the scene: projection, viewport,
    // framebuffer, GL state, the batch and the way it is drawn.
    std::vector<double> DrawingState(const std::array<float, 16>& projection, const PixelRect& viewport) const;
    // Draws the kept picture and the pixels around `changed` anew.
    void DrawOverKept(const SceneInputs& scene, const FrameChange& change, const std::array<float, 16>& projection,
                      const PixelRect& viewport);
    // Brings the arrays up to date and chooses how to draw them.
    Path Plan(const SceneInputs& scene);
    bool CanOrderByDepth(const std::array<float, 16>& projection, const DepthProbe& probe) const;
    void DrawUnselected();
    void DrawOrderedByDepth(const std::array<float, 16>& projection);
    // Puts every pixel the order keys wrote back to the depth of z 0.
    void FlattenKeys(const std::array<float, 16>& projection);
    void DrawPoints(const std::vector<float>& positions);
    void DrawLeadingPoints();
    void DrawLinks(const std::vector<float>& positions);
    // Draws primitives first..first+count-1 of the groups in view, `vertices`
    // each, from the arrays set up.
    void DrawInView(unsigned mode, const std::vector<BoundsGroup>& groups, int vertices, std::uint32_t first,
                    std::uint32_t count);
    void UpdateRoadArrays();
    // The unselected objects' roads, as the walk of their part draws them.
    void DrawRoads(SceneSink& sink);

    SceneBatch ownBatch_;
    SceneBatch* batch_ = &ownBatch_;
    std::uint64_t arraysRevision_ = ~0ull;
    std::vector<float> points_, pointKeys_, colours_;  // x, y, z / x, y, key / r, g, b
    std::vector<float> links_, linkKeys_;
    // r, g, b, a per vertex, in bytes (every colour a link takes is whole
    // bytes); empty while every link is magenta.
    std::vector<std::uint8_t> linkColours_;
    // The roads' bands and lane lines: x, y per corner or end, and r, g, b,
    // a bytes for each.
    std::vector<float> roadQuads_, roadLines_;
    std::vector<std::uint8_t> roadQuadColours_, roadLineColours_;
    std::vector<std::uint32_t> roadTriangles_;  // the bands' corners, three a triangle
    std::vector<std::uint32_t> roadLineEnds_;
    // Roads, points and links lying together, so that those out of view can
    // be left out; kept with the arrays.
    static std::vector<BoundsGroup> GroupsOf(const std::vector<float>& xy, int floatsEach);
    const std::vector<std::uint32_t>& VisibleIndices(const std::vector<BoundsGroup>& groups,
                                                     const std::vector<std::uint32_t>& all, int indicesEach,
                                                     std::vector<std::uint32_t>& visible);
    std::vector<BoundsGroup> quadGroups_, lineGroups_;
    std::vector<std::uint32_t> visibleTriangles_, visibleLineEnds_;
    std::vector<BoundsGroup> pointGroups_, linkGroups_;  // points after the leading ones; links
    Runs runs_;
    std::vector<std::uint32_t> indices_;
    // The ground the frame shows; none: nothing is left out.
    std::optional<ViewRect> view_;

    std::array<float, 16> projection_{};
    bool probed_ = false;
    std::array<float, 8> probeKey_{};
    int probeFramebuffer_ = -1;
    DepthProbe probe_;
    Path lastPath_ = Path::Nothing;
    int groupsLeftOut_ = 0;
    DiffOverlayRenderer differences_;
    KeptLayer kept_;
    std::optional<FrameRecord> record_;  // of the last frame, whose picture kept_ holds if it holds one
    bool lastKept_ = false;
};

}  // namespace vantrel
