// The editor's 3-D view: an OpenGL widget over a document it does not own. It
// keeps the camera, draws and picks what the document holds, turns mouse and
// key events into gestures, and hears of every change of the document as its
// observer, like every other part of the editor.
#pragma once

#include <QOpenGLWidget>

#include <string>
#include <utility>

#include "edit/findings_source.h"
#include "edit/path_document.h"
#include "model/check/finding.h"
#include "model/path_network.h"
#include "view/batched_renderer.h"
#include "view/cpu_pick.h"
#include "view/input_dispatch.h"
#include "view/route_tool.h"
#include "view/scene_batch.h"
#include "view/scene_renderer.h"

namespace vantrel {

class PathView : public QOpenGLWidget, public InputHost, public DocumentObserver, public FindingsObserver {
    Q_OBJECT
public:
    explicit PathView(PathDocument& document, QWidget* parent = nullptr);
    ~PathView() override;

    // --- Document -------------------------------------------------------------
    PathDocument& Document() { return document_; }
    const PathNetwork& Network() const { return document_.Network(); }
    const Selection& CurrentSelection() const { return document_.CurrentSelection(); }
    const DisplaySwitches& Switches() const { return document_.Switches(); }

    // Pans so that node `node` of object `object` lies in the middle of the view.
    void CenterOnNode(int object, int node);
    void Repaint() override;

    // --- Picking (the context is made current inside) -------------------------
    std::pair<NodeRef, NodeRef> PickNodes(int x, int y);
    // The origin when the projection cannot be inverted.
    WorldPoint ScreenToWorld(int x, int y);
    // What a frame draws: the network, selection, connection state and switches.
    SceneInputs Scene() const;

    // --- Camera and input ------------------------------------------------------
    Camera camera;  // panX, panY, zoom; every resize sets zoom back to -500
    double aspectRatio = 1.0;
    InputDispatcher& Input() { return input_; }

    // --- Finding one's way -------------------------------------------------------
    // Every node drawn comes into the view; false (camera kept) when none is.
    bool FitNetwork();
    // Centres on the selected object, which then fills about half the view;
    // false (camera kept) without a selected object with nodes.
    bool FrameSelection();
    // Selects object g (and node n, or none for -1) through the document and
    // centres on the node (node 0 for none), as a double-click on its row
    // does; the lists follow the selection. False outside the network.
    bool GoToObject(int g, int n);
    // The status bar's line for the pointer's place in the view (the last
    // place it moved to), from the camera alone.
    QString PointerStatus() const;
    // The ground under the place the pointer last moved to over the view.
    WorldPoint PointerGround() const { return GroundAt(pointer_); }

    // Frames come from the batched renderer and picks from the CPU pick;
    // the immediate-mode scene and the GL_SELECT pass they must equal stay
    // reachable for comparison.
    void UseReferenceDrawing(bool reference) { referenceDrawing_ = reference; }
    const BatchedRenderer& Renderer() const { return renderer_; }

    // --- Marks and snapping ------------------------------------------------------
    // The findings of the last check (the Problems panel's); the joint ones
    // are ringed on the map while ShowProblemsOnMap is on.
    void ShowProblems(check::SharedFindings findings);
    void ShowProblems(check::Findings findings) {
        ShowProblems(std::make_shared<const check::Findings>(std::move(findings)));
    }
    void SetProblemsOnMap(bool on);
    bool ProblemsOnMap() const { return problemsOnMap_; }
    // The differences against a compared file, over the network; null: none.
    void ShowDifferences(std::shared_ptr<const DiffOverlay> differences);
    const std::shared_ptr<const DiffOverlay>& Differences() const { return differences_; }
    // A dragged or placed node snaps onto a near end node of another object
    // while this is on and Alt is not held.
    void SetSnapToEnds(bool on);
    bool SnapToEnds() const { return input_.Options().snapToEnds; }
    // The end node the moving node sits on by a snap; 0 when none.
    NodeRef SnapTargetShown() const;

    // --- Find Route ----------------------------------------------------------------
    // While on, left presses pick the route's two ends instead of editing,
    // and Esc ends it; the route is redrawn as the network changes.
    void StartRouteTool();
    void EndRouteTool();
    const RouteTool& Route() const { return input_.Route(); }

    // --- Looks ----------------------------------------------------------------------
    // Which links the unselected objects show and what their colours tell;
    // the legend appears while they are coloured by a field.
    void SetLooks(const ViewLooks& looks);
    const ViewLooks& Looks() const { return looks_; }
    // The scale bar in the bottom left corner; off in a bare view, so its
    // frame is the plain picture.
    void SetScaleShown(bool on);
    bool ScaleShown() const { return scaleShown_; }
    // The tool tip for the place (x, y) of the view: the height of the node
    // under it, or empty when none is.
    QString NodeTipAt(int x, int y) const;

    // True once map.BMP was loaded as the ground texture.
    bool MapLoaded() const { return mapTexture_ != 0; }

signals:
    // A short note for the status bar (for example "the network is full").
    void statusMessage(const QString& text);
    // The pointer moved over the view or the camera moved under it.
    void pointerStatusChanged(const QString& text);
    // Find Route was started or ended (by Esc, or by the menu).
    void routeToolChanged(bool on);

protected:
    void DocumentChanged(const PathDocument& document, const DocumentChange& change) override;
    // The checker's notice: its findings ringed on the map.
    void FindingsChecked(const check::SharedFindings& findings) override { ShowProblems(findings); }

    // InputHost
    ModifierKeys Modifiers() override;
    std::pair<NodeRef, NodeRef> PickNodes(ClientPoint p) override;
    bool ScreenToWorld(ClientPoint p, WorldPoint& out) override;
    SnapTarget FindSnap(ClientPoint p, WorldPoint ground) override;
    void NoteBesidePointer(const std::string& text) override;
    void OverlayChanged() override { update(); }
    bool HasCapture() const override { return captured_; }
    void TakeCapture() override;
    void ReleaseCapture() override;
    void Note(const std::string& text) override;
    std::vector<NodeRef> NodesUnder(ClientPoint p) override;
    DisplaySwitches Shown() override { return Switches(); }

    bool event(QEvent* event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

    // The toolkit sets the context up on the first resize and calls
    // initializeGL only when that worked; a failure is reported here.
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Makes the context current with the display projection loaded; false
    // when there is no usable context yet.
    bool MakeDisplayCurrent();
    // Client pixels to framebuffer pixels.
    int DevicePixels(int logical) const;
    void ShowSetupError(const char* text);
    void TellPointerStatus();
    void DrawLegendAndScale();
    // The ground point under a client point, from the camera alone.
    WorldPoint GroundAt(ClientPoint p) const;

    PathDocument& document_;
    InputDispatcher input_;  // constructed after camera
    unsigned mapTexture_ = 0;
    bool captured_ = false;
    ClientPoint pointer_;  // where the pointer last moved over the view
    ModifierKeys eventKeys_;  // as held when the event being handled happened
    bool glInitialized_ = false;
    bool setupFailureShown_ = false;
    bool referenceDrawing_ = false;
    check::SharedFindings problems_ = std::make_shared<const check::Findings>();
    bool problemsOnMap_ = true;
    std::shared_ptr<const DiffOverlay> differences_;
    ViewLooks looks_;
    bool scaleShown_ = false;
    SceneBatch sceneBatch_;  // shared by the renderer and the pick
    BatchedRenderer renderer_;
    CpuPicker picker_;
};

}  // namespace vantrel
