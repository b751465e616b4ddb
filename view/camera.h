// The camera over the ground: the projection is perspective(45, aspect, near,
// far) times translation(panX, panY, zoom), looking down -Z with world X to
// the right and world Y up the screen. Window-free.
#pragma once

namespace vantrel {

// zoom is minus the eye's height over z = 0.
struct Camera {
    float panX = 0;
    float panY = 0;
    float zoom = -500;
};

// The projection's fixed terms, shared by drawing, the GL pick and the CPU pick.
constexpr double kFieldOfView = 45.0;
// The near plane is the single-precision 0.1 widened to double.
constexpr double kNearPlane = static_cast<double>(0.1f);
constexpr double kDisplayFarPlane = 4000.0;
constexpr double kPickFarPlane = 7000.0;

}  // namespace vantrel
