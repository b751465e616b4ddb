// The last frame's picture of the scene, kept in a texture (made with
// glCopyTexSubImage2D, OpenGL 1.1) so that a frame in which only a small
// part changed draws it back and redraws that part alone.
#pragma once

#include <array>

namespace vantrel {

// Window coordinates: x, y of the lower left corner, width, height.
using PixelRect = std::array<int, 4>;

class KeptLayer {
public:
    // Copies `rect` of the framebuffer into the layer, for `viewport`; a
    // copy of the whole viewport makes the layer hold a picture.
    void Store(const PixelRect& rect, const PixelRect& viewport);
    bool Holds() const { return holds_; }
    // Draws the layer's colours over the viewport, every pixel as stored;
    // leaves the GL state as it was.
    void Draw(const PixelRect& viewport) const;
    // The layer holds nothing (its texture belongs to the context still current).
    void Forget() { holds_ = false; }
    // The texture's context is gone: its name is dropped, not deleted.
    void Reset();

private:
    unsigned texture_ = 0;
    int size_ = 0;  // a power of two, at least the viewport's sides
    bool holds_ = false;
    PixelRect viewport_{};
};

}  // namespace vantrel
