# Plants includes and links against the layers into a scratch copy of the tree
# and expects configure to refuse each, naming it; a standard header that
# starts with q passes, and the build checks a changed file again without a
# new configure. Run by ctest as
#   cmake -DSOURCE=<tree> -DWORK=<scratch folder> -DGENERATOR=<generator>
#         -DMAKE_PROGRAM=<make tool> -DCXX=<compiler> -P planted_faults.cmake
cmake_policy(VERSION 3.25)

set(src ${WORK}/src)
set(bin ${WORK}/build)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${src})
foreach(item CMakeLists.txt cmake model edit view script ui app tools tests bench fuzz)
  file(COPY ${SOURCE}/${item} DESTINATION ${src} PATTERN corpus EXCLUDE)
endforeach()

set(failures "")
set(planted "")

# Puts `text` at the top of a file of the copy (or, for CMakeLists.txt, at
# its end); restore() puts every planted file back.
function(plant file text)
  if(NOT EXISTS ${src}/${file}.pristine)
    file(COPY_FILE ${src}/${file} ${src}/${file}.pristine)
  endif()
  file(READ ${src}/${file} content)
  if(file MATCHES "CMakeLists\\.txt$")
    file(WRITE ${src}/${file} "${content}\n${text}\n")
  else()
    file(WRITE ${src}/${file} "${text}\n${content}")
  endif()
  set(planted ${planted} ${file} PARENT_SCOPE)
endfunction()

function(restore)
  foreach(file ${planted})
    if(EXISTS ${src}/${file}.pristine)
      file(RENAME ${src}/${file}.pristine ${src}/${file})
    endif()
  endforeach()
  set(planted "" PARENT_SCOPE)
endfunction()

function(configure out_ok out_text)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${src} -B ${bin} -G ${GENERATOR} -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}
            -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release
            -DVANTREL_GUI=OFF -DVANTREL_BENCH=OFF -DVANTREL_FUZZ=OFF -DVANTREL_SANITIZE=OFF
    RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE text)
  if(result EQUAL 0)
    set(${out_ok} TRUE PARENT_SCOPE)
  else()
    set(${out_ok} FALSE PARENT_SCOPE)
  endif()
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

function(build target out_ok out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${bin} --target ${target}
    RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE text)
  if(result EQUAL 0)
    set(${out_ok} TRUE PARENT_SCOPE)
  else()
    set(${out_ok} FALSE PARENT_SCOPE)
  endif()
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

# Every expected text must stand in `text` (messages are folded onto lines
# of their own, so each is looked for with its spaces as any white space).
function(expect_all round text)
  string(REGEX REPLACE "[ \t\r\n]+" " " flat "${text}")
  foreach(expected ${ARGN})
    string(FIND "${flat}" "${expected}" at)
    if(at EQUAL -1)
      list(APPEND failures "${round}: configure did not say: ${expected}")
    endif()
  endforeach()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

# 1. The tree as it is, with a standard header that starts with q.
plant(model/path_network.cpp "#include <queue>")
configure(ok text)
if(NOT ok)
  list(APPEND failures "configure refused the tree with <queue> in model/:\n${text}")
endif()

# 2. The build checks again what changed since configure.
if(ok)
  build(vantrel_model_includes ok text)
  if(NOT ok)
    list(APPEND failures "the include check of vantrel_model failed on the tree as it is:\n${text}")
  endif()
  plant(model/ipl_file.cpp "#include \"edit/history.h\"")
  build(vantrel_model_includes ok text)
  if(ok)
    list(APPEND failures "the build did not check model/ipl_file.cpp again after an upward include")
  else()
    expect_all("build" "${text}" "model/ipl_file.cpp: \"edit/history.h\" is of vantrel_edit, which vantrel_model does not link")
  endif()
endif()
restore()

# 3. Includes: up, sideways, in angle brackets, in tools/ and tests/, and the
# headers of a window system in window-free targets.
plant(model/ipl_file.cpp "#include \"edit/history.h\"")
plant(model/path_network.cpp "#include <view/camera.h>")
plant(view/camera.h "#include \"ui/dialog_numbers.h\"")
plant(ui/dialog_numbers.cpp "#include \"../model/path_network.h\"")
plant(tools/ipl/main.cpp "#include \"view/camera.h\"")
plant(tests/support/same_bytes.cpp "#include <model/path_network.h>")
plant(tests/support/temp_folder.cpp "#include <QDir>")
plant(edit/journal.cpp "#include \"model/compare/network_diff.h\"")
plant(view/view_looks.cpp "#include \"model/compare/network_diff.h\"")  # the view may see a comparison
plant(edit/history.cpp [[
#include <QString>
#include "QObject"
#include <QtCore>
#include <QtCore/QTimer>
#include <qglobal.h>
#include <GL/gl.h>
#include <GLES2/gl2.h>
#include <EGL/egl.h>
#include <KHR/khrplatform.h>
#include <xcb/xcb.h>
#include <X11/Xlib.h>
#include <wayland-client.h>
#include <windows.h>
#include <queue>]])
configure(ok text)
if(ok)
  list(APPEND failures "configure took upward, sideways and window-system includes")
endif()
set(window_free "is a window-system or GL header in the window-free vantrel_edit")
expect_all("includes" "${text}"
  "model/ipl_file.cpp: \"edit/history.h\" is of vantrel_edit, which vantrel_model does not link"
  "model/path_network.cpp: <view/camera.h> is of vantrel_view_core, which vantrel_model does not link"
  "view/camera.h: \"ui/dialog_numbers.h\" is of vantrel_dialog_numbers, which vantrel_view_core does not link"
  "ui/dialog_numbers.cpp: \"../model/path_network.h\" is of vantrel_model, which vantrel_dialog_numbers does not link"
  "tools/ipl/main.cpp: \"view/camera.h\" is of vantrel_view_core, which vantrel-ipl does not link"
  "tests/support/same_bytes.cpp: <model/path_network.h> is of vantrel_model, which vantrel_test_support does not link"
  "tests/support/temp_folder.cpp: <QDir> is a window-system or GL header in the window-free vantrel_test_support"
  "edit/journal.cpp: \"model/compare/network_diff.h\" is of vantrel_compare, which vantrel_edit does not link"
  "edit/history.cpp: <QString> ${window_free}"
  "edit/history.cpp: \"QObject\" ${window_free}"
  "edit/history.cpp: <QtCore> ${window_free}"
  "edit/history.cpp: <QtCore/QTimer> ${window_free}"
  "edit/history.cpp: <qglobal.h> ${window_free}"
  "edit/history.cpp: <GL/gl.h> ${window_free}"
  "edit/history.cpp: <GLES2/gl2.h> ${window_free}"
  "edit/history.cpp: <EGL/egl.h> ${window_free}"
  "edit/history.cpp: <KHR/khrplatform.h> ${window_free}"
  "edit/history.cpp: <xcb/xcb.h> ${window_free}"
  "edit/history.cpp: <X11/Xlib.h> ${window_free}"
  "edit/history.cpp: <wayland-client.h> ${window_free}"
  "edit/history.cpp: <windows.h> outside a *_windows*.cpp platform file of the window-free vantrel_edit")
string(FIND "${text}" "<queue>" at)
if(NOT at EQUAL -1)
  list(APPEND failures "<queue> was taken for a window-system header")
endif()
string(FIND "${text}" "view/view_looks.cpp" at)
if(NOT at EQUAL -1)
  list(APPEND failures "the view was refused a header of model/compare")
endif()
restore()

# 4. Links: up (with the include it would allow), sideways, to a test library,
# and from tools/ to tests/.
plant(model/CMakeLists.txt "target_link_libraries(vantrel_model PUBLIC vantrel_edit)")
plant(model/ipl_file.cpp "#include \"edit/history.h\"")
plant(tools/CMakeLists.txt "target_link_libraries(vantrel_view_core PUBLIC vantrel_dialog_numbers)")
plant(edit/CMakeLists.txt "target_link_libraries(vantrel_edit PRIVATE vantrel_test_support)")
plant(tools/capacity/CMakeLists.txt "target_link_libraries(vantrel_capacity PRIVATE vantrel_test_support)")
configure(ok text)
if(ok)
  list(APPEND failures "configure took links up and sideways")
endif()
expect_all("links" "${text}"
  "vantrel_model links vantrel_edit, which is not below it in the layer order"
  "vantrel_view_core links vantrel_dialog_numbers, which is not below it in the layer order"
  "vantrel_edit links vantrel_test_support, which is no layer of the product"
  "vantrel_capacity in tools/ links vantrel_test_support of tests/")
restore()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "Every planted fault was refused; <queue> and the view's include of model/compare passed.")
