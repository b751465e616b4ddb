// The batched frame against the immediate-mode frame, pixel for pixel, and
// the CPU pick against the GL_SELECT pick (its result and every hit record),
// over seeded random scenes on a real llvmpipe context.
#include <array>
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "tests/view/offscreen_gl.h"
#include "tests/view/random_scene.h"
#include "view/batched_renderer.h"
#include "view/cpu_pick.h"
#include "view/gl_select_pick.h"
#include "view/gl_setup.h"
#include "view/pick_buffer.h"
#include "view/diff_overlay.h"
#include "view/map_marks.h"
#include "view/road_bands.h"
#include "model/check/network_check.h"
#include "model/compare/network_diff.h"

namespace vantrel::test {
namespace {

// 65536 words for one click's hit records.
constexpr int kRecordWords = 1 << 16;

// Stops at the end of `words` when `count` asks for more, so a failure message can request 40
// words of a shorter list.
std::string DescribeRecords(const std::vector<std::uint32_t>& words, int count) {
    std::string s;
    for (int i = 0; i < count && i < static_cast<int>(words.size()); ++i) s += std::to_string(words[i]) + " ";
    return s;
}

// Name counts and names must be equal; the depth words may differ in their
// last bits, since the GL clips some primitives on a path of its own.
void ExpectSameRecords(const std::vector<std::uint32_t>& gl, int hits, const SelectRecords& cpu,
                       const std::string& where) {
    ASSERT_GE(hits, 0) << where;
    // The streamed message is built only when the assertion fails, and then reads 40 words from
    // `gl`, which must therefore be at least that long.
    ASSERT_EQ(cpu.records, hits) << where << "\nGL:  " << DescribeRecords({gl.begin(), gl.begin() + 40}, 40)
                                 << "\nCPU: " << DescribeRecords(cpu.words, 40);
    // The loop below runs to wordCount while indexing `words`, so the two must agree before it
    // starts.
    ASSERT_EQ(static_cast<int>(cpu.words.size()), cpu.wordCount) << where;
    int i = 0;
    // A record is a name count, the minimum and maximum depth, then the names. One with 2 names
    // takes 5 words, so the next begins at i + 5. A wrong name count would throw off every later
    // index, hence the fatal assertion on it.
    while (i < cpu.wordCount) {
        const std::uint32_t names = cpu.words[i];
        ASSERT_EQ(gl[i], names) << where << " at word " << i;
        for (int d = 1; d <= 2; ++d) {
            // Widened to double before subtracting, since unsigned words would wrap when the CPU's
            // depth is the larger.
            const double difference = std::abs(static_cast<double>(gl[i + d]) - cpu.words[i + d]);
            // Selection depths spread 0 to 1 over the whole 32-bit range, so 4096 allows 2^12 /
            // 2^32, about a millionth of the depth range.
            EXPECT_LE(difference, 4096.0) << where << " depth word " << i + d;
        }
        for (std::uint32_t n = 0; n < names; ++n) ASSERT_EQ(gl[i + 3 + n], cpu.words[i + 3 + n]) << where;
        i += 3 + static_cast<int>(names);
    }
}

struct Tally {
    int scenes = 0, clicks = 0, hitClicks = 0, overflowClicks = 0, overflowHitClicks = 0, frames = 0, marks = 0, roads = 0,
        sweptFrames = 0, culledFrames = 0, differences = 0, culledDifferenceFrames = 0, routes = 0;
    std::map<std::string, int> paths;
    std::map<std::string, int> looks;
};

const char* PathName(BatchedRenderer::Path path) {
    switch (path) {
        case BatchedRenderer::Path::Nothing: return "nothing";
        case BatchedRenderer::Path::Arrays: return "arrays";
        case BatchedRenderer::Path::ArraysLinksFirst: return "arrays, links first";
        case BatchedRenderer::Path::OrderedByDepth: return "ordered by depth";
        case BatchedRenderer::Path::Immediate: return "immediate";
    }
    return "?";
}

class Differential : public ::testing::Test {
protected:
    void SetUp() override {
        gl_ = OffscreenGL::Get();
        // A skip in SetUp keeps the test body from running, so the other methods use gl_ without
        // checking it.
        if (!gl_) GTEST_SKIP() << "no OpenGL context";
    }

    double Aspect() const { return static_cast<double>(gl_->Width()) / gl_->Height(); }

    // Both frames of one scene and camera, from the same texture coordinate.
    // With `kept`, frames drawn by that renderer, from texture coordinate 0, 0.
    void CompareFrame(const RandomScene& scene, bool mapLoaded, const std::string& where,
                      BatchedRenderer* kept = nullptr) {
        gl_->UseMap(mapLoaded);
        float s = 0, t = 0;
        if (!kept) s = static_cast<float>(gen_.Rng()() % 5) / 4.0f, t = static_cast<float>(gen_.Rng()() % 5) / 4.0f;
        BatchedRenderer& renderer = kept ? *kept : renderer_;
        LoadDisplayProjection(scene.camera, Aspect());
        glTexCoord2f(s, t);
        RenderScene(scene.inputs);
        const auto reference = gl_->ReadColour();

        LoadDisplayProjection(scene.camera, Aspect());
        glTexCoord2f(s, t);
        renderer.Render(scene.inputs);
        const auto batched = gl_->ReadColour();
        ++tally_.frames;
        ++tally_.paths[std::string(PathName(renderer.LastPath())) + (mapLoaded ? ", map" : ", no map")];

        if (reference == batched) return;
        int differing = 0, first = -1;
        for (std::size_t i = 0; i < reference.size(); i += 3) {
            if (std::memcmp(&reference[i], &batched[i], 3) != 0) {
                if (first < 0) first = static_cast<int>(i / 3);
                ++differing;
            }
        }
        ADD_FAILURE() << where << (mapLoaded ? " with map" : " without map") << ", path "
                      << PathName(renderer.LastPath()) << ": " << differing << " pixels differ, first at ("
                      << first % gl_->Width() << ", " << first / gl_->Width() << "): "
                      << int(reference[first * 3]) << "," << int(reference[first * 3 + 1]) << ","
                      << int(reference[first * 3 + 2]) << " against " << int(batched[first * 3]) << ","
                      << int(batched[first * 3 + 1]) << "," << int(batched[first * 3 + 2]) << "; zoom "
                      << scene.camera.zoom << " selected " << scene.inputs.selection.selectedObject << "/"
                      << scene.inputs.selection.selectedNode << " connect " << scene.connect.connectMode << "/"
                      << scene.connect.connectCount << " mapDisabled " << scene.inputs.switches.mapDisabled;
    }

    void ComparePicks(const RandomScene& scene, int clicks, const std::string& where) {
        LoadDisplayProjection(scene.camera, Aspect());
        for (const auto& [x, y] : gen_.Clicks(scene, gl_->Width(), gl_->Height(), clicks)) {
            const std::string at = where + " click (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            const auto expected = GLSelectPick(scene.inputs, scene.camera, Aspect(), x, y);
            const auto actual = picker_.Pick(scene.inputs, scene.camera, Aspect(), gl_->Viewport(), x, y);
            EXPECT_EQ(actual, expected) << at;
            // Every hit record, with room for far more than the 32 words of the real pick.
            const GLSelectHits gl = GLSelectRecords(scene.inputs, scene.camera, Aspect(), x, y, kRecordWords);
            const SelectRecords cpu =
                picker_.Records(scene.inputs, scene.camera, Aspect(), gl_->Viewport(), x, y, kRecordWords);
            if (gl.records >= 0) ExpectSameRecords(gl.words, gl.records, cpu, at);
            ++tally_.clicks;
            if (expected.first != 0) ++tally_.hitClicks;
            if (cpu.wordCount > kSelectBufferWords && gl.records >= 0) {
                // Too many hits for the buffer: both picks take the nearest node.
                ++tally_.overflowClicks;
                const auto nearest = NearestInPixels(scene.inputs, gl, x, y);
                EXPECT_EQ(expected, nearest) << at << ", overflowing";
                if (nearest.first != 0) ++tally_.overflowHitClicks;
            }
            if (HasFatalFailure()) return;
        }
    }

    // The nearest-node rule worked out on its own: every named record of the
    // GL's whole hit list, its node projected through the display matrices by
    // GLU, ranked the selected object's first, then by the distance in pixels
    // from the pointer, then in drawing order.
    std::pair<NodeRef, NodeRef> NearestInPixels(const SceneInputs& scene, const GLSelectHits& hits, int x, int y) {
        GLdouble model[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        struct Ranked {
            int other;
            double distance;
            int order;
            NodeRef name;
        };
        std::vector<Ranked> ranked;
        std::size_t i = 0;
        for (int r = 0; r < hits.records; ++r) {
            const std::uint32_t names = hits.words[i];
            if (names == 1) {
                const NodeRef name = static_cast<NodeRef>(hits.words[i + 3]);
                const PathNode& node = scene.network->objects[NodeRefObject(name)].nodes[NodeRefNode(name)];
                GLdouble wx = 0, wy = 0, wz = 0;
                gluProject(node.x, node.y, 0, model, projection, viewport, &wx, &wy, &wz);
                const double dx = wx - x, dy = wy - (viewport[3] - y);
                ranked.push_back({NodeRefObject(name) == scene.selection.selectedObject ? 0 : 1, dx * dx + dy * dy,
                                  static_cast<int>(ranked.size()), name});
            }
            i += 3 + names;
        }
        std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
            return std::tie(a.other, a.distance, a.order) < std::tie(b.other, b.distance, b.order);
        });
        return {ranked.empty() ? 0 : ranked.front().name, 0};
    }

    // The differences against a file the network came from: every seventh
    // object moved a little there (changed), every eleventh not in it
    // (added), every thirteenth elsewhere (removed, and added where it is now).
    std::shared_ptr<const DiffOverlay> Differences(const PathNetwork& net, int shift = 0) {
        PathNetwork file = net;
        for (int g = 1; g <= file.objectCount; ++g) {
            PathObject& object = file.objects[g];
            if ((g + shift) % 7 == 0) {
                object.nodes[0].x += 3.0f, object.nodes[0].y -= 2.0f;
            } else if ((g + shift) % 11 == 0) {
                object.type = ObjectType::None;
            } else if ((g + shift) % 13 == 0) {
                for (PathNode& node : object.nodes) node.x += 300.0f;
            }
        }
        const compare::NetworkDiff diff = compare::DiffNetworks(file, net);
        DiffOverlay built = BuildDiffOverlay(diff, file, net);
        // Lines drawn twice, as objects lying on each other draw them: the
        // batched frame sends each once.
        for (int k = 0; k < static_cast<int>(DiffMark::kCount); ++k) {
            auto& links = built.links[k];
            if (!links.empty()) links.insert(links.begin() + links.size() / 2, links.front());
            auto& nodes = built.nodes[k];
            if (!nodes.empty()) nodes.push_back(nodes[nodes.size() / 2]);
        }
        BatchDiffOverlay(built);
        auto overlay = std::make_shared<const DiffOverlay>(std::move(built));
        for (const auto& links : overlay->links) tally_.differences += static_cast<int>(links.size());
        return overlay;
    }

    // The picks see nothing of the differences, as GL_SELECT does not.
    void ExpectPicksIgnoreDifferences(const RandomScene& scene, int clicks, const std::string& where) {
        SceneInputs plain = scene.inputs;
        plain.differences.reset();
        LoadDisplayProjection(scene.camera, Aspect());
        for (const auto& [x, y] : gen_.Clicks(scene, gl_->Width(), gl_->Height(), clicks)) {
            EXPECT_EQ(picker_.Pick(scene.inputs, scene.camera, Aspect(), gl_->Viewport(), x, y),
                      picker_.Pick(plain, scene.camera, Aspect(), gl_->Viewport(), x, y))
                << where << " click (" << x << ", " << y << ")";
        }
    }

    void AddMarks(RandomScene& scene) {
        const check::Findings findings = check::CheckNetwork(*scene.network);
        scene.inputs.marks = ProblemMarks(*scene.network, findings, scene.inputs.switches,
                                          scene.inputs.selection.selectedObject);
        tally_.marks += static_cast<int>(scene.inputs.marks.size());
        const PathNode& some = scene.network->objects[1].nodes[0];
        scene.inputs.marks.push_back({some.x, some.y, MarkKind::SnapTarget});
        // The set of selected nodes' rings (every third object's nodes) and a box being drawn.
        const PathNetwork& net = *scene.network;
        for (int g = 1; g <= net.objectCount; g += 3) {
            for (const PathNode& node : net.objects[g].nodes) {
                if (node.kind == 0) break;
                scene.inputs.marks.push_back({node.x, node.y, MarkKind::Selected});
            }
        }
        scene.inputs.box = std::array<float, 4>{some.x - 40, some.y - 30, some.x + 25, some.y + 35};
        scene.inputs.worldPerPixel = GroundUnitsPerPixel(scene.camera, gl_->Height());
        scene.inputs.differences = Differences(net);
        AddRoute(scene);
    }

    // Find Route's way in two scenes of three, as its tool adds it: over the
    // nodes of a few objects (the selected one among them, when there is
    // one), with rings at its ends and now and then at a nearest pair. Its
    // own random numbers, so that the scenes after it stay as they were.
    void AddRoute(RandomScene& scene) {
        const PathNetwork& net = *scene.network;
        std::mt19937 rng(static_cast<std::uint32_t>(net.objectCount * 7919 + tally_.scenes));
        scene.inputs.route.clear();
        if (rng() % 3 == 0) return;
        const int pieces = 1 + static_cast<int>(rng() % 3);
        for (int p = 0; p < pieces; ++p) {
            const int s = scene.inputs.selection.selectedObject;
            const int g = p == 0 && s > 0 ? s : 1 + static_cast<int>(rng() % net.objectCount);
            for (const PathNode& node : net.objects[g].nodes) {
                if (node.kind == 0) break;
                scene.inputs.route.push_back({node.x, node.y});
            }
        }
        if (scene.inputs.route.empty()) return;
        const SceneVertex first = scene.inputs.route.front(), last = scene.inputs.route.back();
        scene.inputs.marks.push_back({first.x, first.y, MarkKind::Route});
        scene.inputs.marks.push_back({last.x, last.y, MarkKind::Route});
        if (rng() % 4 == 0) {
            const SceneVertex middle = scene.inputs.route[scene.inputs.route.size() / 2];
            scene.inputs.marks.push_back({middle.x, middle.y, MarkKind::Route});
        }
        ++tally_.routes;
    }

    // The same scene from a camera panned across it step by step, and zoomed
    // in and out, with the batch kept: groups of nodes, links, roads and
    // rings enter and leave the view between frames.
    void Sweep(RandomScene& scene, const std::string& where) {
        const SceneGenerator before = gen_;
        const Camera start = scene.camera;
        Camera& cam = scene.camera;
        cam.zoom = std::clamp(cam.zoom, -1500.0f, -40.0f);
        const float half = 0.55f * -cam.zoom;  // about the view's half height on the ground
        const float angle = static_cast<float>(gen_.Rng()() % 360) * 3.14159265f / 180.0f;
        const float dx = std::cos(angle) * half * 0.7f, dy = std::sin(angle) * half * 0.7f;
        for (int step = 0; step < 6; ++step) {
            if (step == 4) cam.zoom *= 0.5f;
            if (step == 5) cam.zoom *= 3.0f;
            if (step < 4) cam.panX -= dx, cam.panY -= dy;
            scene.inputs.worldPerPixel = GroundUnitsPerPixel(cam, gl_->Height());
            CompareFrame(scene, step % 2 == 0, where + " swept " + std::to_string(step));
            ++tally_.sweptFrames;
            if (renderer_.LastGroupsLeftOut() > 0) ++tally_.culledFrames;
            if (renderer_.Differences().LastGroupsLeftOut() > 0) ++tally_.culledDifferenceFrames;
        }
        cam = start;
        scene.inputs.worldPerPixel = GroundUnitsPerPixel(cam, gl_->Height());
        gen_ = before;
    }

    // Scenes of 1 to maxObjects objects (exactly maxObjects when `full`).
    void Run(std::uint32_t seed, int scenes, int maxObjects, int clicksPerScene, bool full = false) {
        gen_ = SceneGenerator(seed);
        for (int n = 0; n < scenes && !HasFatalFailure(); ++n) {
            const int objects = full ? maxObjects : 1 + static_cast<int>(gen_.Rng()() % maxObjects);
            RandomScene scene = gen_.Make(objects);
            const std::string where = "seed " + std::to_string(seed) + " scene " + std::to_string(n);
            ++tally_.scenes;
            auto channel = [&] { return static_cast<unsigned char>(gen_.Rng()() % 256); };
            gl_->SetCorners(channel(), channel(), channel());
            for (int view = 0; view < 2; ++view) {
                if (view == 1) scene.camera = gen_.MakeCamera(*scene.network);
                CompareFrame(scene, true, where);
                CompareFrame(scene, false, where);
                ComparePicks(scene, clicksPerScene, where);
            }
            // Once more with the check's rings and a snap ring on the last
            // camera, from a copy of the generator so later scenes stay as they were.
            const SceneGenerator resume = gen_;
            AddMarks(scene);
            CompareFrame(scene, true, where + " marked");
            CompareFrame(scene, false, where + " marked");
            ComparePicks(scene, clicksPerScene, where + " marked");
            ExpectPicksIgnoreDifferences(scene, clicksPerScene, where + " marked");
            if (n % 3 == 0) Sweep(scene, where + " marked");
            gen_ = resume;
            // Every other scene once more with the view's looks: all links
            // while selected, colours by a field, the roads under them.
            if (n % 2 != 0) continue;
            const SceneGenerator before = gen_;
            SetLooks(scene);
            CompareFrame(scene, true, where + " looks");
            CompareFrame(scene, false, where + " looks");
            ComparePicks(scene, std::max(1, clicksPerScene / 2), where + " looks");
            if (n % 4 == 0) Sweep(scene, where + " looks");
            gen_ = before;
        }
    }

    // Links that have a road to draw, so the tally shows the roads were there.
    static int CountRoads(const SceneInputs& scene) {
        int count = 0;
        Road road;
        for (int g = 1; g <= scene.network->objectCount; ++g) {
            const PathObject& object = scene.network->objects[g];
            for (const PathNode& node : object.nodes) {
                if (node.kind == 0) break;
                const int t = LinkIndex(node.nextNode);
                // A negative index means no link to follow and must not reach `nodes`. `road` is
                // passed because RoadOf takes it; only the result is counted.
                if (t >= 0) count += RoadOf(object.type, node, object.nodes[t], scene.looks.laneWidth, road);
            }
        }
        return count;
    }

    void SetLooks(RandomScene& scene) {
        const auto& choices = ColourByChoices();
        ViewLooks& looks = scene.inputs.looks;
        looks.colourBy = choices[gen_.Rng()() % choices.size()].field;
        // True for three remainders out of four, so most scenes show all links but some keep the
        // other setting.
        looks.showAllLinks = gen_.Rng()() % 4 != 0;
        auto& rng = gen_.Rng();
        // Roads under half of them, from a hair's width to the widest lanes.
        looks.showLanes = rng() % 2 == 0;
        constexpr float kWidths[] = {kMinLaneWidth, 1.0f, 2.5f, kDefaultLaneWidth, 12.0f, kMaxLaneWidth};
        looks.laneWidth = kWidths[rng() % std::size(kWidths)];
        // Field values across and past each palette's and each road's range.
        for (int g = 1; g <= scene.network->objectCount; ++g) {
            // Covers every slot without stopping at kind 0, so the number of draws does not depend
            // on how many nodes an object uses.
            for (PathNode& node : scene.network->objects[g].nodes) {
                node.flag1 = static_cast<float>(rng() % 5);
                node.flag2 = static_cast<float>(rng() % 4);
                node.wideness = static_cast<float>(rng() % 18);
                node.flag3 = static_cast<float>(rng() % 5);
                node.flag4 = static_cast<float>(rng() % 9);
                node.flag5 = static_cast<float>(rng() % 5) / 4.0f;
                // The remainder becomes an int before 10 is taken off, so z can go below zero: a
                // remainder of 3 gives -7, and the range is -10 to 69. Unsigned arithmetic would
                // wrap instead.
                node.z = static_cast<float>(static_cast<int>(rng() % 80) - 10);
            }
        }
        if (looks.showLanes) tally_.roads += CountRoads(scene.inputs);
        // Indexes the choices by the enum's value, so entry k of ColourByChoices must be the one
        // whose field has value k.
        ++tally_.looks[std::string(ColourByChoices()[static_cast<int>(looks.colourBy)].text) +
                       (looks.showAllLinks ? ", all links" : "") + (looks.showLanes ? ", lanes" : "")];
    }

    static void TearDownTestSuite() {
        std::printf("compared %d clicks (%d with a node, %d overflowing, %d of them with a node) and %d frames over "
                    "%d scenes, %d problem rings, %d links of differences\n",
                    tally_.clicks, tally_.hitClicks, tally_.overflowClicks, tally_.overflowHitClicks, tally_.frames,
                    tally_.scenes, tally_.marks, tally_.differences);
        std::printf("  scenes with a route: %d\n", tally_.routes);
        std::printf("  roads in the scenes with lanes: %d\n", tally_.roads);
        std::printf("  frames of panned and zoomed sweeps: %d, %d of them with groups left out of view, %d with "
                    "differences left out\n",
                    tally_.sweptFrames, tally_.culledFrames, tally_.culledDifferenceFrames);
        for (const auto& [path, count] : tally_.paths) std::printf("  frames drawn %s: %d\n", path.c_str(), count);
        for (const auto& [looks, count] : tally_.looks) std::printf("  scenes with looks %s: %d\n", looks.c_str(), count);
    }

    OffscreenGL* gl_ = nullptr;
    SceneGenerator gen_{0};
    // Renderer and picker live through a whole test, so anything they wrongly kept from an earlier
    // scene or camera can show up as a difference.
    BatchedRenderer renderer_;
    CpuPicker picker_;
    // Static because GoogleTest builds a new fixture object for each test, while these sums span
    // the suite and are read by the static TearDownTestSuite.
    static Tally tally_;
};

Tally Differential::tally_;

// Frames drawn over the kept picture, through drags of the selected
// object, its rings moving, another selected node, the selection box, a
// ring added, and the changes that must draw the whole frame (an edit of
// another object, another selected object), each against the immediate frame.
TEST_F(Differential, KeptPictureThroughEdits) {
    gen_ = SceneGenerator(4);
    int keptFrames = 0, frames = 0;
    for (int n = 0; n < 40 && !HasFatalFailure(); ++n) {
        RandomScene scene = gen_.Make(n == 0 ? PathNetwork::kCapacity : 2 + static_cast<int>(gen_.Rng()() % 400));
        const std::string where = "kept scene " + std::to_string(n);
        PathNetwork& net = *scene.network;
        AddMarks(scene);
        scene.inputs.box.reset();
        scene.camera.zoom = std::max(scene.camera.zoom, -4000.0f);
        scene.inputs.worldPerPixel = GroundUnitsPerPixel(scene.camera, gl_->Height());
        SceneBatch batch;
        batch.FollowChanges();
        BatchedRenderer kept;
        kept.ShareBatch(&batch);
        const bool map = n % 3 != 0;
        int g = 1 + static_cast<int>(gen_.Rng()() % net.objectCount);
        scene.inputs.selection = Selection{g, 0};
        auto& rng = gen_.Rng();
        auto offset = [&] { return static_cast<float>(static_cast<int>(rng() % 41) - 20) * 0.75f; };
        for (int step = 0; step < 14 && !HasFatalFailure(); ++step) {
            const std::string at = where + " step " + std::to_string(step);
            PathObject& selected = net.objects[g];
            switch (step) {
                case 2: case 3: case 4: case 10: {  // a drag: a node and a ring move
                    PathNode& node = selected.nodes[rng() % 12];
                    node.x += offset(), node.y += offset();
                    if (!scene.inputs.marks.empty()) {
                        SceneMark& mark = scene.inputs.marks[rng() % scene.inputs.marks.size()];
                        mark.x += offset(), mark.y += offset();
                    }
                    break;
                }
                case 5: scene.inputs.selection.selectedNode = static_cast<int>(rng() % 12); break;
                case 6: case 7: {  // the rubber band grows
                    const PathNode& a = selected.nodes[0];
                    scene.inputs.box = std::array<float, 4>{a.x, a.y, a.x + 10.0f * step, a.y - 7.0f * step};
                    break;
                }
                case 8: scene.inputs.box.reset(); break;
                case 9: scene.inputs.marks.push_back({selected.nodes[1].x, selected.nodes[1].y, MarkKind::SnapTarget}); break;
                case 12: scene.inputs.differences = Differences(net, 1); break;  // compared anew
                case 11: {  // another object edited
                    const int other = 1 + static_cast<int>(rng() % net.objectCount);
                    net.objects[other].nodes[0].x += offset();
                    DocumentChange change;
                    change.AddObject(other);
                    batch.NoteChange(change);
                    break;
                }
                case 13: g = 1 + static_cast<int>(rng() % net.objectCount); scene.inputs.selection = Selection{g, 1}; break;
                default: break;
            }
            CompareFrame(scene, map, at, &kept);
            ++frames;
            if (kept.LastKept()) ++keptFrames;
        }
    }
    std::printf("kept-picture scenes: %d frames, %d of them over the kept picture\n", frames, keptFrames);
    // Nine of every fourteen steps may be drawn over the kept picture; some
    // cameras (beyond the far plane, no plain projection) never are.
    EXPECT_GT(keptFrames, frames / 3);
}

TEST_F(Differential, SmallCrowdedScenes) {
    const int overflowsBefore = tally_.overflowHitClicks, routesBefore = tally_.routes;
    Run(1, 360, 60, 12);
    // Routes were drawn over the keyed points and links, and under rings.
    EXPECT_GT(tally_.routes - routesBefore, 100);
    // The crowded scenes must reach the nearest-node rule, or it went untested.
    EXPECT_GT(tally_.overflowHitClicks - overflowsBefore, 20);
    // The sweeps took groups out of view, so leaving them out was compared.
    EXPECT_GT(tally_.culledFrames, 50);
    EXPECT_GT(tally_.culledDifferenceFrames, 20);
}

TEST_F(Differential, MediumScenes) { Run(2, 60, 1500, 10); }

TEST_F(Differential, FullNetworks) { Run(3, 5, PathNetwork::kCapacity, 5, true); }

}  // namespace
}  // namespace vantrel::test
