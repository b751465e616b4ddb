#include "view/scene_renderer.h"

#include "view/scene_drawing.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

using namespace drawing;

void DrawNamedPoint(NodeRef name, float size, const PathNode& node) {
    glPushName(static_cast<GLuint>(name));
    glPointSize(size);
    glBegin(GL_POINTS);
    glVertex3f(node.x, node.y, 0.0f);
    glEnd();
    glPopName();
}

void DrawLine(const PathNode& from, const PathNode& to) {
    glBegin(GL_LINES);
    glVertex3f(from.x, from.y, kLinkZ);
    glVertex3f(to.x, to.y, kLinkZ);
    glEnd();
}

void DrawArrow(const PathNode& from, const PathNode& tip) {
    const auto strokes = ArrowFor(from.x, from.y, tip.x, tip.y);
    if (!strokes) return;
    glBegin(GL_LINES);
    glVertex3f(tip.x, tip.y, kLinkZ);
    glVertex3f(strokes->ax, strokes->ay, kLinkZ);
    glVertex3f(tip.x, tip.y, kLinkZ);
    glVertex3f(strokes->bx, strokes->by, kLinkZ);
    glEnd();
}

// The node a link leads to, or null when nextNode names no node of the object.
const PathNode* LinkTarget(const PathObject& object, const PathNode& node) {
    const int t = LinkIndex(node.nextNode);
    return t < 0 ? nullptr : &object.nodes[t];
}

void DrawUnselectedObjects(const SceneInputs& scene) {
    const PathNetwork& net = *scene.network;
    const int last = std::min<int>(net.objectCount, PathNetwork::kSlots - 1);
    const bool nothingSelected = scene.selection.selectedObject == 0;
    for (int i = 1; i <= last; ++i) {
        if (i == scene.selection.selectedObject) continue;
        const PathObject& object = net.objects[i];
        if (!TypeShown(object.type, scene.switches)) continue;
        for (int j = 0; j < PathObject::kNodeSlots; ++j) {
            const PathNode& node = object.nodes[j];
            if (node.kind == 0.0f) break;
            if (node.kind == 2.0f) glColor3f(0.0f, 0.0f, 1.0f);
            if (node.kind == 1.0f) glColor3f(0.0f, 1.0f, 0.0f);
            DrawNamedPoint(MakeNodeRef(i, j), kUnselectedPointSize, node);
            if (!nothingSelected || node.nextNode == -1.0f) continue;
            const PathNode* target = LinkTarget(object, node);
            if (!target) continue;
            glLineWidth(kUnselectedLinkWidth);
            glColor3f(1.0f, 0.0f, 1.0f);
            DrawLine(node, *target);
        }
    }
}

}  // namespace

namespace drawing {

void DrawConnectionPoints(const SceneInputs& scene, bool passEverywhere) {
    const ConnectState* connect = scene.connect;
    if (!connect || !connect->connectMode || connect->connectCount <= 0) return;
    const int count = std::min<int>(connect->connectCount, static_cast<int>(connect->connectNodes.size()));
    GLint depthFunc = GL_LEQUAL;
    if (passEverywhere) {
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        glDepthFunc(GL_ALWAYS);
    }
    glPointSize(kSelectedPointSize);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_POINTS);
    for (int k = 0; k < count; ++k) {
        const NodeRef ref = connect->connectNodes[k];
        const int g = NodeRefObject(ref);
        if (ref < 0 || g >= PathNetwork::kSlots) continue;
        const PathNode& node = scene.network->objects[g].nodes[NodeRefNode(ref)];
        glVertex3f(node.x, node.y, 0.0f);
    }
    glEnd();
    if (passEverywhere) glDepthFunc(depthFunc);
}

void DrawGround() {
    glBegin(GL_QUADS);
    glColor3f(1.0f, 1.0f, 1.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-kGroundHalf, -kGroundHalf, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(kGroundHalf, -kGroundHalf, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(kGroundHalf, kGroundHalf, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-kGroundHalf, kGroundHalf, 0.0f);
    glEnd();
}

void DrawSelectedObject(const SceneInputs& scene) {
    const int s = scene.selection.selectedObject;
    if (s <= 0 || s >= PathNetwork::kSlots) return;
    const PathObject& object = scene.network->objects[s];
    const bool caps = !scene.switches.lineCapsDisabled;

    for (int i = 0; i < PathObject::kNodeSlots; ++i) {
        const PathNode& node = object.nodes[i];
        if (node.kind == 0.0f) break;
        if (node.kind == 2.0f) glColor3f(0.0f, 0.0f, 1.0f);
        if (node.kind == 1.0f) glColor3f(0.8f, 0.6f, 0.5f);
        if (node.nextNode == -1.0f) glColor3f(1.0f, 0.0f, 0.0f);
        DrawNamedPoint(MakeNodeRef(s, i), kSelectedPointSize, node);
    }

    for (int i = 0; i < PathObject::kNodeSlots; ++i) {
        const PathNode& node = object.nodes[i];
        if (node.kind == 0.0f) break;
        if (node.nextNode == -1.0f) continue;
        const PathNode* target = LinkTarget(object, node);
        if (!target) continue;
        glLineWidth(kSelectedLinkWidth);
        glColor3f(0.0f, 1.0f, 0.0f);
        DrawLine(node, *target);
        if (caps) DrawArrow(node, *target);
    }

    const int n = scene.selection.selectedNode;
    if (n < 0 || n >= PathObject::kNodeSlots) return;
    const PathNode& node = object.nodes[n];
    if (node.kind == 0.0f) return;
    if (node.nextNode != -1.0f) {
        if (const PathNode* target = LinkTarget(object, node)) {
            glLineWidth(kSelectedNodeLinkWidth);
            glColor3f(0.94f, 0.5f, 0.6f);
            DrawLine(node, *target);
            if (caps) DrawArrow(node, *target);
        }
    }
    glLineWidth(kCrossLineWidth);
    glColor3f(0.0f, 1.0f, 1.0f);
    glBegin(GL_LINES);
    glVertex3f(node.x - kCrossHalf, node.y, 0.0f);
    glVertex3f(node.x + kCrossHalf, node.y, 0.0f);
    glEnd();
    glBegin(GL_LINES);
    glVertex3f(node.x, node.y - kCrossHalf, 0.0f);
    glVertex3f(node.x, node.y + kCrossHalf, 0.0f);
    glEnd();
}

}  // namespace drawing

void RenderScene(const SceneInputs& scene) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    if (!scene.switches.mapDisabled) drawing::DrawGround();

    glColor3f(0.5f, 1.0f, 1.0f);
    glInitNames();
    glDisable(GL_POINT_SMOOTH);
    if (!scene.network) return;

    DrawUnselectedObjects(scene);
    glEnable(GL_POINT_SMOOTH);
    drawing::DrawConnectionPoints(scene, false);
    if (scene.selection.selectedObject == 0) return;
    drawing::DrawSelectedObject(scene);
}

}  // namespace vantrel
