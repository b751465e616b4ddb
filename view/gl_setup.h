// The fixed GL state of the view, the ground texture and the display
// projection. Each call works on the current context; the widget and the
// benchmarks share them so both draw with the same state.
#pragma once

#include "view/camera.h"

namespace vantrel {

// Loads map.BMP from the current directory and uploads it as the one
// texture. Returns the texture name, or 0 when no image was delivered.
unsigned LoadGroundTexture();

struct ImageRecord;
// Uploads an image as the ground texture and leaves it bound; returns its name.
unsigned UploadGroundTexture(const ImageRecord& image);

// Binds the ground texture again (0: nothing). The toolkit binds textures of
// its own when it rebuilds the widget's framebuffer, so every frame does this.
void BindGroundTexture(unsigned texture);

// Texturing, smooth shading, clear colour and depth, depth test, perspective
// hint: set only once the ground texture loaded.
void ApplyTexturedGLState();

// Multiplies perspective(45, aspect, 0.1, far) times translation(panX, panY,
// zoom) onto the current matrix.
void LoadProjection(const Camera& camera, double aspectRatio, double farPlane);

// The display projection, and the identity in the modelview matrix.
void LoadDisplayProjection(const Camera& camera, double aspectRatio);

}  // namespace vantrel
