/*
 * Uploads the ground texture and sets the fixed-function state and projection on the current
 * context. The camera translation goes into the projection matrix, which leaves the modelview
 * matrix as identity for drawing.
 */
#include "view/gl_setup.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "view/image_file.h"

namespace vantrel {

unsigned LoadGroundTexture() {
    const auto image = LoadImageFile("map.BMP");
    return image ? UploadGroundTexture(*image) : 0;
}

unsigned UploadGroundTexture(const ImageRecord& image) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows come packed without gaps.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, image.width, image.height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    // The default minifying filter expects mipmaps. Only level 0 is uploaded, so without this line
    // the texture would be incomplete and would not be applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

void BindGroundTexture(unsigned texture) {
    if (texture != 0) glBindTexture(GL_TEXTURE_2D, texture);
}

void ApplyTexturedGLState() {
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // Equal depths pass, so points drawn at the ground's own z = 0 can still show over it.
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void LoadProjection(const Camera& camera, double aspectRatio, double farPlane) {
    // Nothing is reset here, so a pick matrix loaded beforehand stays in front.
    gluPerspective(kFieldOfView, aspectRatio, kNearPlane, farPlane);
    glTranslatef(camera.panX, camera.panY, camera.zoom);
}

void LoadDisplayProjection(const Camera& camera, double aspectRatio) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    LoadProjection(camera, aspectRatio, kDisplayFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

}  // namespace vantrel
