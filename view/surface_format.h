// The surface the view draws on: double-buffered RGBA with 8 bits a colour,
// no alpha, 16 depth bits, no stencil, in a compatibility profile so that
// immediate mode, GL_SELECT and GLU work.
#pragma once

#include <QSurfaceFormat>

namespace vantrel {

QSurfaceFormat ViewSurfaceFormat();

}  // namespace vantrel
