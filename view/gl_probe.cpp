/*
 * Creates a throwaway context in the view's own surface format and reports whether that worked.
 */
#include "view/gl_probe.h"

#include <QOpenGLContext>

#include "view/surface_format.h"

namespace vantrel {

bool ViewContextAvailable() {
    QOpenGLContext context;
    context.setFormat(ViewSurfaceFormat());
    return context.create() && context.isValid();
}

}  // namespace vantrel
