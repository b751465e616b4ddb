/*
 * Joins Qt's events, the input dispatcher, the document and the drawing in one widget. An event
 * becomes a point in widget pixels plus the keys held, and goes to input_, which calls back
 * through InputHost for picks, ground points and modifiers. Document changes come back through
 * DocumentChanged, which tells the shared scene batch and asks for a repaint; paintGL then draws
 * from a freshly built Scene(). Widget pixels serve the pointer and device pixels serve GL, so
 * each conversion has to use the scale that belongs to its side. GL calls outside a paint go
 * through MakeDisplayCurrent first.
 */
#include "view/path_view.h"

#include <GL/gl.h>

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QResizeEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWindow>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

#include "edit/selection_queries.h"
#include "view/gl_select_pick.h"
#include "view/gl_setup.h"
#include "view/key_state.h"
#include "view/navigation.h"
#include "view/map_marks.h"
#include "view/screen_to_world.h"
#include "view/surface_format.h"
#include "view/view_overlay.h"

namespace vantrel {

namespace {

// Negative because the eye's distance is -zoom: a resize puts the eye 500 units above the ground.
constexpr float kZoomAfterResize = -500.0f;

// Floor, not a plain cast: during a capture the pointer may be left of the widget, and -0.5 has to
// become -1 instead of 0.
ClientPoint ClientPointOf(const QPointF& position) {
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

}  // namespace

PathView::PathView(PathDocument& document, QWidget* parent)
    : QOpenGLWidget(parent),
      document_(document),
      input_(document_.Network(), document_.CurrentSelection(), document_, camera, *this) {
    // The format has to be set before the widget is first shown, since Qt creates the context from
    // it then.
    setFormat(ViewSurfaceFormat());
    setTextureFormat(GL_RGB8);  // no alpha channel in what the window shows
    // Without tracking Qt sends moves only while a button is down, and both a node being placed
    // and the pointer status need the others.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    WatchModifierKeys();  // a key held from now on knows its side
    // Renderer and picker use one batch, so a change noted once in DocumentChanged serves drawing
    // and picking alike.
    renderer_.ShareBatch(&sceneBatch_);
    picker_.ShareBatch(&sceneBatch_);
    // The batch learns of every change from the document, not by comparing.
    sceneBatch_.FollowChanges();
    document_.AddObserver(this);
}

// The document has to outlive the view: it is still called here, and without this call it would go
// on notifying a destroyed observer.
PathView::~PathView() { document_.RemoveObserver(this); }

void PathView::DocumentChanged(const PathDocument&, const DocumentChange& change) {
    // Noted for every change, whatever its kind; a change the batch is not told of would leave the
    // old geometry on screen and in picks.
    sceneBatch_.NoteChange(change);
    if (change.connection) {
        setCursor(document_.Connection().connectMode != 0 ? Qt::CrossCursor : Qt::ArrowCursor);
    }
    if (change.networkFull) {
        emit statusMessage(QString::fromStdString("The network is full: " + Grouped(PathNetwork::kCapacity) + " objects."));
    }
    if (RouteTool& route = input_.Route(); route.On() && (change.TouchesObjects() || change.count || change.types || change.restored)) {
        // The route depends on the objects, so it is worked out again before its status text is
        // read.
        route.Update(Network());
        emit statusMessage(QString::fromStdString(route.StatusText()));
    }
    // Only schedules a paint: several changes in one turn of the event loop end in a single
    // paintGL.
    update();
}

void PathView::StartRouteTool() {
    input_.StartRoute();
    emit routeToolChanged(true);
    emit statusMessage(QString::fromStdString(input_.Route().StatusText()));
    update();
}

void PathView::EndRouteTool() {
    // Keeps the signals paired: ending a tool that is off emits nothing and leaves the current
    // status message alone.
    if (!input_.Route().On()) return;
    input_.Route().End();
    emit routeToolChanged(false);
    emit statusMessage(QString());
    update();
}

// Built anew for each paint and each pick. It points into the document, so it is for use at once
// and not for keeping across an edit.
SceneInputs PathView::Scene() const {
    SceneInputs scene;
    scene.network = &document_.Network();
    scene.selection = document_.CurrentSelection();
    scene.connect = &document_.Connection();
    scene.switches = Switches();
    scene.looks = looks_;
    // Marks are computed from the nodes as they are now, so a ring follows its node while it is
    // dragged, before any new check.
    if (problemsOnMap_) scene.marks = ProblemMarks(Network(), *problems_, scene.switches, scene.selection.selectedObject);
    scene.differences = differences_;
    input_.Route().AddToScene(Network(), scene);
    // The overlay names a target only while a node follows the pointer and its object number is in
    // range, so the indexing below needs no test of its own.
    if (const NodeRef target = SnapTargetShown()) {
        const PathNode& node = Network().objects[NodeRefObject(target)].nodes[NodeRefNode(target)];
        scene.marks.push_back({node.x, node.y, MarkKind::SnapTarget});
    }
    const int s = scene.selection.selectedObject;
    for (NodeRef ref : document_.SelectedNodes().Refs()) {
        const int g = NodeRefObject(ref);
        // A selected node of a hidden type gets no ring, unless it belongs to the selected object,
        // which stays drawn.
        if (g != s && !TypeShown(Network().objects[g].type, scene.switches)) continue;
        const PathNode& node = Network().objects[g].nodes[NodeRefNode(ref)];
        scene.marks.push_back({node.x, node.y, MarkKind::Selected});
    }
    // The box is kept in widget pixels and turned into ground here; its corners go in as start and
    // end, not sorted into minimum and maximum.
    if (const ToolOverlay overlay = input_.Overlay(); overlay.boxing) {
        const WorldPoint a = GroundAt(overlay.boxStart), b = GroundAt(overlay.boxEnd);
        scene.box = std::array<float, 4>{a.x, a.y, b.x, b.y};
    }
    // Rings keep their size in framebuffer pixels, as points and lines do.
    scene.worldPerPixel = GroundUnitsPerPixel(camera, DevicePixels(height()));
    return scene;
}

// --- Looks ------------------------------------------------------------------------------

void PathView::SetLooks(const ViewLooks& looks) {
    looks_ = looks;
    update();
}

void PathView::SetScaleShown(bool on) {
    scaleShown_ = on;
    update();
}

QString PathView::NodeTipAt(int x, int y) const {
    // Size and point are both in device pixels; mixing the two units would shift the ground point
    // on a scaled screen.
    const ViewSize size{static_cast<double>(DevicePixels(width())), static_cast<double>(DevicePixels(height()))};
    const WorldPoint ground = GroundUnderPixel(camera, size, DevicePixels(x), DevicePixels(y));
    // Within half a node's drawn square, in device pixels.
    const double reach = kUnselectedPointSize / 2 * GroundUnitsPerPixel(camera, DevicePixels(height()));
    const NodeRef node = NodeNear(Network(), CurrentSelection().selectedObject, Switches(), ground.x, ground.y, reach);
    // An empty text tells event() to hide the tip.
    return node == 0 ? QString() : QString::fromStdString(NodeHeightText(Network(), node));
}

void PathView::DrawLegendAndScale() {
    const int w = DevicePixels(width()), h = DevicePixels(height());
    // In a view 1200 device pixels wide the limit passed below is 300; a length of 0 stands for a
    // scale that is switched off.
    const double unitsPerPixel = GroundUnitsPerPixel(camera, h);
    // At most a quarter of the view's width.
    const double length = scaleShown_ ? ScaleBarLength(unitsPerPixel, w / 4.0) : 0.0;
    DrawOverlay(OverlayPieces(w, h, LegendFor(looks_.colourBy), length, unitsPerPixel, devicePixelRatioF()), w, h);
}

// --- Marks and snapping ---------------------------------------------------------------

void PathView::ShowProblems(check::SharedFindings findings) {
    // Shared, not copied: the findings stay alive here until the next call. Scene() dereferences
    // them while problems are on the map, so they must not be null then.
    problems_ = std::move(findings);
    update();
}

void PathView::SetProblemsOnMap(bool on) {
    problemsOnMap_ = on;
    update();
}

void PathView::ShowDifferences(std::shared_ptr<const DiffOverlay> differences) {
    differences_ = std::move(differences);
    update();
}

NodeRef PathView::SnapTargetShown() const { return input_.Overlay().snapTarget; }

void PathView::SetSnapToEnds(bool on) {
    // Options are read, changed in one field and written back, so the other tool options keep
    // their values.
    ToolOptions options = input_.Options();
    options.snapToEnds = on;
    input_.SetOptions(options);
}

SnapTarget PathView::FindSnap(ClientPoint, WorldPoint ground) {
    // The pointer's reach is in widget pixels, like the pointer itself.
    const Selection sel = CurrentSelection();
    // At a pixel ratio of 2 and a height of 800 this divides by 800 where Scene() divides by 1600,
    // so the 8 pixel reach covers 16 device pixels. The selected node is passed as the moving one,
    // so that it does not count as meeting its own target.
    return FindSnapTarget(Network(), sel.selectedObject, ground, GroundUnitsPerPixel(camera, height()), Switches(),
                          kSnapPixels, sel.selectedNode);
}

void PathView::NoteBesidePointer(const std::string& text) {
    Note(text);
    QToolTip::showText(QCursor::pos(), QString::fromStdString(text), this);
}

void PathView::CenterOnNode(int object, int node) { input_.CenterOnNode(object, node); }

// --- Finding one's way ------------------------------------------------------------

bool PathView::FitNetwork() {
    const auto box = VisibleNodesBox(Network(), CurrentSelection(), Switches());
    // With nothing drawn there is no box to frame: the camera stays and the caller learns of it.
    if (!box) return false;
    camera = Framing(*box, aspectRatio, kFitShare);
    update();
    // A camera change moves the ground under a resting pointer, so the status is told without
    // waiting for a mouse move.
    TellPointerStatus();
    return true;
}

bool PathView::FrameSelection() {
    // The display switches are not asked: a selected object of a hidden type can be framed too.
    const auto box = ObjectNodesBox(Network(), CurrentSelection().selectedObject);
    if (!box) return false;
    camera = Framing(*box, aspectRatio, kFrameShare);
    update();
    TellPointerStatus();
    return true;
}

bool PathView::GoToObject(int g, int n) {
    // A node of -1 means the object alone. The upper test is against the slots, not against the
    // filled ones.
    if (g < 1 || g > Network().objectCount || n < -1 || n >= PathObject::kNodeSlots) return false;
    input_.GoTo(g, n);
    TellPointerStatus();
    return true;
}

QString PathView::PointerStatus() const {
    const ViewSize size{static_cast<double>(DevicePixels(width())), static_cast<double>(DevicePixels(height()))};
    const WorldPoint ground = GroundUnderPixel(camera, size, DevicePixels(pointer_.x), DevicePixels(pointer_.y));
    return QString::fromStdString(PointerStatusText(ground, camera.zoom));
}

// Done on the CPU, so it works without a GL context, unlike ScreenToWorld, which needs a current
// one.
WorldPoint PathView::GroundAt(ClientPoint p) const {
    const ViewSize size{static_cast<double>(DevicePixels(width())), static_cast<double>(DevicePixels(height()))};
    return GroundUnderPixel(camera, size, DevicePixels(p.x), DevicePixels(p.y));
}

std::vector<NodeRef> PathView::NodesUnder(ClientPoint p) {
    // Within the radius of the larger points, in widget pixels like the pointer.
    const WorldPoint ground = GroundAt(p);
    // The reach is a ground distance, so it can be compared with the ground point although that
    // was found through device pixels.
    const double reach = kSelectedPointSize / 2 * GroundUnitsPerPixel(camera, height());
    const PathNetwork& net = Network();
    const int s = CurrentSelection().selectedObject;
    std::vector<NodeRef> under;
    // Bounded by the slots as well as by the count, so the loop cannot index past the objects.
    const int last = std::min<int>(net.objectCount, PathNetwork::kSlots - 1);
    for (int g = 1; g <= last; ++g) {
        if (g != s && !TypeShown(net.objects[g].type, Switches())) continue;
        // The index is tested before the slot is read, and the first empty slot ends the object.
        // Nodes come out by object, then by slot, not by distance.
        for (int n = 0; n < PathObject::kNodeSlots && net.objects[g].nodes[n].kind != 0.0f; ++n) {
            const PathNode& node = net.objects[g].nodes[n];
            if (std::hypot(double(node.x) - ground.x, double(node.y) - ground.y) <= reach)
                under.push_back(MakeNodeRef(g, n));
        }
    }
    return under;
}

void PathView::TellPointerStatus() { emit pointerStatusChanged(PointerStatus()); }

void PathView::Repaint() { update(); }

// --- InputHost -----------------------------------------------------------------------

ModifierKeys PathView::Modifiers() { return eventKeys_; }

std::pair<NodeRef, NodeRef> PathView::PickNodes(ClientPoint p) { return PickNodes(p.x, p.y); }

std::pair<NodeRef, NodeRef> PathView::PickNodes(int x, int y) {
    // Both ways of picking use GL state, so without a context the answer is the pair that means no
    // node.
    if (!MakeDisplayCurrent()) return {0, 0};
    // The same switch chooses the drawing in paintGL, so pick and picture come from the same path.
    if (referenceDrawing_) return GLSelectPick(Scene(), camera, aspectRatio, DevicePixels(x), DevicePixels(y));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return picker_.Pick(Scene(), camera, aspectRatio, {viewport[0], viewport[1], viewport[2], viewport[3]},
                        DevicePixels(x), DevicePixels(y));
}

bool PathView::ScreenToWorld(ClientPoint p, WorldPoint& out) {
    if (!MakeDisplayCurrent()) return false;
    return ScreenToGround(DevicePixels(p.x), DevicePixels(p.y), out);
}

WorldPoint PathView::ScreenToWorld(int x, int y) {
    WorldPoint point;
    ScreenToWorld(ClientPoint{x, y}, point);
    return point;
}

void PathView::TakeCapture() {
    captured_ = true;
    // Qt lets only a visible widget grab the mouse. A hidden view still notes the capture, since
    // its input may be forwarded by NoPictureView.
    if (isVisible()) grabMouse();
}

void PathView::ReleaseCapture() {
    captured_ = false;
    releaseMouse();
}

void PathView::Note(const std::string& text) { emit statusMessage(QString::fromStdString(text)); }

bool PathView::MakeDisplayCurrent() {
    QOpenGLContext* ctx = context();
    // There is no context until Qt has set the widget up, for instance before it is first shown.
    if (!ctx || !ctx->isValid()) return false;
    makeCurrent();
    // makeCurrent() returns nothing, so success is read from the context that is current
    // afterwards.
    if (QOpenGLContext::currentContext() != ctx) return false;
    // The camera may have moved since the last frame.
    LoadDisplayProjection(camera, aspectRatio);
    BindGroundTexture(mapTexture_);
    return true;
}

int PathView::DevicePixels(int logical) const {
    // Rounded to the nearest pixel: at a ratio of 1.5, 101 becomes 151.5 and then 152.
    return static_cast<int>(std::lround(logical * devicePixelRatioF()));
}

// --- GL -----------------------------------------------------------------------------

void PathView::ShowSetupError(const char* text) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), QString::fromLatin1(text),
                    QMessageBox::Ok, this);
    // Runs an event loop of its own until the box is closed, so other events of this view can be
    // handled before it returns.
    box.exec();
}

void PathView::resizeEvent(QResizeEvent* event) {
    // The same size again is the resize Qt sends when a minimised window is
    // restored: the frame buffer and the camera stay. With a new frame buffer
    // there the restored window stayed black (Qt 6.4 under X11).
    if (glInitialized_ && event->size() == event->oldSize()) {
        update();
        return;
    }
    // On the first real size the base class creates the context and calls initializeGL, so
    // glInitialized_ tells below whether that was reached.
    QOpenGLWidget::resizeEvent(event);
    // Only the distance is reset; the camera keeps its place over the ground. An empty size leaves
    // the zoom alone.
    if (!event->size().isEmpty()) camera.zoom = kZoomAfterResize;
    input_.SetViewSize(event->size().width(), event->size().height());
    if (glInitialized_ || setupFailureShown_ || event->size().isEmpty()) return;
    // Set before the box opens: a resize handled in the box's event loop would otherwise open a
    // second one.
    setupFailureShown_ = true;
    // Tested in the order of the setup, so the text names the first step that failed: native
    // window, context, making it current.
    if (!window()->windowHandle()) {
        ShowSetupError("Error Obtaining DC");
    } else if (!context() || !context()->isValid()) {
        ShowSetupError("Error Creating RC");
    } else {
        ShowSetupError("Error making RC Current");
    }
}

void PathView::initializeGL() {
    // Set before the steps that can fail: each reports its own error here, and resizeEvent then
    // does not add another.
    glInitialized_ = true;
    mapTexture_ = 0;  // a new context (the widget may have moved to another window)
    // What the renderer built belongs to the former context and means nothing in a new one.
    renderer_.Reset();
    QOpenGLContext* ctx = context();
    if (!ctx) {
        ShowSetupError("Error Obtaining DC");
        return;
    }
    if (!ctx->isValid()) {
        ShowSetupError("Error Creating RC");
        return;
    }
    if (QOpenGLContext::currentContext() != ctx) makeCurrent();
    if (QOpenGLContext::currentContext() != ctx) {
        ShowSetupError("Error making RC Current");
        return;
    }
    mapTexture_ = LoadGroundTexture();
    // Without map.BMP the GL defaults stay: no texturing, no depth test, black.
    if (mapTexture_ == 0) return;
    ApplyTexturedGLState();
}

void PathView::resizeGL(int w, int h) {
    // A zero height would divide by zero below; the last usable aspect ratio stays.
    if (w <= 0 || h <= 0) return;
    // The viewport counts device pixels, while the ratio below is the same in either unit: 800 by
    // 600 gives 1.33.
    glViewport(0, 0, DevicePixels(w), DevicePixels(h));
    aspectRatio = static_cast<double>(w) / static_cast<double>(h);
}

void PathView::paintGL() {
    // Loaded for every frame, because camera changes elsewhere only call update() and leave the GL
    // matrices as they were.
    LoadDisplayProjection(camera, aspectRatio);
    BindGroundTexture(mapTexture_);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (referenceDrawing_) {
        RenderScene(Scene());
    } else {
        renderer_.Render(Scene());
    }
    // Comes after the scene, since it goes into the same frame that was cleared above.
    DrawLegendAndScale();
    glFinish();
}

// --- Qt events to the dispatcher ---------------------------------------------------------

bool PathView::event(QEvent* event) {
    // Tab steps through the nodes under the pointer instead of moving the focus.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only the bare key is taken; Tab with a modifier goes on to the base class and its focus
        // handling.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            keyPressEvent(key);
            return true;
        }
    }
    // Hovering over a node tells its height.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = NodeTipAt(help->pos().x(), help->pos().y());
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        return true;
    }
    return QOpenGLWidget::event(event);
}

void PathView::keyPressEvent(QKeyEvent* event) {
    // Esc with any keys held ends Find Route, as its menu item does.
    if (input_.Route().On() && event->key() == Qt::Key_Escape) {
        // Returns before the dispatcher sees the key, so this Esc ends the route tool and does
        // nothing else.
        EndRouteTool();
        event->accept();
        return;
    }
    // By the physical key, so Shift+1 (which Qt names "!") is still key 1.
    int key = MainKeyboardVirtualKey(*event);
    // Tab, Esc and Delete count only without modifiers: Ctrl+Delete leaves key at 0 and is not
    // dispatched.
    if (key == 0 && event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
            case Qt::Key_Tab: key = kKeyTab; break;
            case Qt::Key_Escape: key = kKeyEscape; break;
            case Qt::Key_Delete: key = kKeyDelete; break;
            default: break;
        }
    }
    // Stored before KeyDown, because the dispatcher asks Modifiers() while it handles the key and
    // would get the previous event's answer.
    eventKeys_ = ModifierKeysOf(*event);
    if (key != 0) input_.KeyDown(key);
    // Accepted even when no key code was found, so unused keys do not travel on to the parent
    // widget.
    event->accept();
}

void PathView::mousePressEvent(QMouseEvent* event) {
    const ClientPoint p = ClientPointOf(event->position());
    // Has to precede the dispatcher call, as in each handler below: a Ctrl press is told from a
    // plain one by these keys.
    eventKeys_ = ModifierKeysOf(*event);
    // Other buttons reach no dispatcher call, yet the event is accepted all the same.
    if (event->button() == Qt::LeftButton) input_.LButtonDown(p);
    if (event->button() == Qt::RightButton) input_.RButtonDown(p);
    event->accept();
}

void PathView::mouseReleaseEvent(QMouseEvent* event) {
    const ClientPoint p = ClientPointOf(event->position());
    eventKeys_ = ModifierKeysOf(*event);
    if (event->button() == Qt::LeftButton) input_.LButtonUp(p);
    if (event->button() == Qt::RightButton) input_.RButtonUp(p);
    event->accept();
}

// Qt sends the second press of a double click here instead of to mousePressEvent; its release
// still arrives in mouseReleaseEvent.
void PathView::mouseDoubleClickEvent(QMouseEvent* event) {
    const ClientPoint p = ClientPointOf(event->position());
    eventKeys_ = ModifierKeysOf(*event);
    if (event->button() == Qt::LeftButton) input_.LButtonDblClk(p);
    if (event->button() == Qt::RightButton) input_.RButtonDblClk(p);
    event->accept();
}

void PathView::mouseMoveEvent(QMouseEvent* event) {
    eventKeys_ = ModifierKeysOf(*event);
    pointer_ = ClientPointOf(event->position());
    input_.MouseMove(pointer_);
    // Told after the dispatcher, since the move may have panned the camera and with it the ground
    // under the pointer.
    TellPointerStatus();
    event->accept();
}

void PathView::wheelEvent(QWheelEvent* event) {
    // Qt turns a wheel turned with Alt held into a horizontal one; it is
    // still the wheel, and zooms as without Alt.
    QPoint delta = event->angleDelta();
    // A turn that arrives as (120, 0) becomes (0, 120), so the y passed on below is the wheel's. A
    // y that is not 0 is left as it came.
    if ((event->modifiers() & Qt::AltModifier) && delta.y() == 0) delta = delta.transposed();
    eventKeys_ = ModifierKeysOf(*event);
    // The wheel can turn before any move was seen, so the position is taken from this event too;
    // the status below reads it.
    pointer_ = ClientPointOf(event->position());
    input_.MouseWheel(delta.y(), pointer_);
    TellPointerStatus();
    event->accept();
}

}  // namespace vantrel
