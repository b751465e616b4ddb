// Whether the platform can give the view an OpenGL context at all. Asked
// before the view joins a window: a window holding a GL widget composes
// through OpenGL, and without OpenGL it crashes on its first flush.
#pragma once

namespace vantrel {

bool ViewContextAvailable();

}  // namespace vantrel
