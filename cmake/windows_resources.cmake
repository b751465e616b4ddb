# vantrel_windows_resources(target description): on Windows, links into the
# program the application's icon (app/windows/vantrel.ico, which
# vantrel-gen-icon draws), version information from the project's version,
# and a manifest: per-monitor DPI awareness, the common controls, and UTF-8
# as the process code page where Windows supports it. Compiled by the
# toolchain's windres.
function(vantrel_windows_resources target description)
  if(NOT WIN32)
    return()
  endif()
  set(VANTREL_RC_NAME ${target})
  set(VANTREL_RC_DESCRIPTION "${description}")
  set(VANTREL_RC_ICON "${CMAKE_SOURCE_DIR}/app/windows/vantrel.ico")
  set(VANTREL_RC_MANIFEST "${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest")
  # Four numbers, as Windows keeps a version: 1.0 is 1.0.0.0.
  set(parts "")
  foreach(part MAJOR MINOR PATCH TWEAK)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
      list(APPEND parts 0)
    else()
      list(APPEND parts ${PROJECT_VERSION_${part}})
    endif()
  endforeach()
  list(JOIN parts "," VANTREL_RC_VERSION_COMMAS)
  list(JOIN parts "." VANTREL_RC_VERSION_DOTS)
  configure_file(${CMAKE_SOURCE_DIR}/app/windows/program.manifest.in ${VANTREL_RC_MANIFEST} @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/app/windows/program.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc APPEND PROPERTY OBJECT_DEPENDS
               ${VANTREL_RC_ICON} ${VANTREL_RC_MANIFEST})
endfunction()
