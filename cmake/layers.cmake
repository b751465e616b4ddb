# The layers of the product, written once below: each library, bottom up,
# whether it is window-free, and the libraries right below it.
# vantrel_layer() links a library to those; a link up or sideways stops the
# configure step.
#
# Every target of the build, tools, tests, benchmarks and fuzz targets
# included, sees only its own headers and those of the targets it links: each
# gets a folder of links to the headers in its source list, mirroring their
# paths (model/path_network.h), as its include folder, so a missing link is a
# compile error. On top of that a check (cmake/include_check.cmake) refuses an
# include of a header the target does not link, in quoted or angle-bracket
# form, a header that no target lists, and in a window-free target any Qt, GL
# or window-system header, and <windows.h> outside its *_windows*.cpp platform
# files. It runs at configure and again in the build, for a target whose files
# changed.
#
# Test and tool libraries are no layers: they may include what they link, like
# every target, but no layer links them, and nothing in tools/ links a target
# of tests/, bench/ or fuzz/.

set(VANTREL_LAYERS
  # library               window-free    sits on
  "vantrel_model           WINDOW_FREE"
  "vantrel_compare         WINDOW_FREE    vantrel_model"
  "vantrel_edit            WINDOW_FREE    vantrel_model"
  "vantrel_view_core       WINDOW_FREE    vantrel_edit vantrel_compare"
  "vantrel_dialog_numbers  WINDOW_FREE"
  "vantrel_view                           vantrel_view_core"
  "vantrel_ui                             vantrel_edit vantrel_dialog_numbers"
  "vantrel_app                            vantrel_view vantrel_ui")

# Links that bring a window system or GL: such a target is not window-free.
set(VANTREL_WINDOW_SYSTEM_LINKS
  "^(Qt[0-9]*|OpenGL|X11|EGL|GLEW|glfw|SDL[0-9]*|Wayland|XCB|PkgConfig)::"
  "(^|/)(lib)?(GL|GLU|GLX|EGL|GLES[A-Za-z0-9_]*|OpenGL|X11|xcb|wayland-[a-z]+)(\\.|$)")

include(${CMAKE_CURRENT_LIST_DIR}/include_check.cmake)

# The table read into _VANTREL_LAYER_<name>_ON (right below), _BELOW (everything
# below) and _WINDOW_FREE.
set(_VANTREL_LAYER_NAMES "")
foreach(entry ${VANTREL_LAYERS})
  separate_arguments(words UNIX_COMMAND "${entry}")
  list(POP_FRONT words name)
  set(window_free FALSE)
  list(FIND words WINDOW_FREE at)
  if(at EQUAL 0)
    list(POP_FRONT words)
    set(window_free TRUE)
  endif()
  set(below "")
  foreach(lower ${words})
    if(NOT lower IN_LIST _VANTREL_LAYER_NAMES)
      message(FATAL_ERROR "cmake/layers.cmake: ${name} sits on ${lower}, which is not listed before it")
    endif()
    list(APPEND below ${lower} ${_VANTREL_LAYER_${lower}_BELOW})
  endforeach()
  list(REMOVE_DUPLICATES below)
  set(_VANTREL_LAYER_${name}_ON ${words})
  set(_VANTREL_LAYER_${name}_BELOW ${below})
  set(_VANTREL_LAYER_${name}_WINDOW_FREE ${window_free})
  list(APPEND _VANTREL_LAYER_NAMES ${name})
endforeach()

# vantrel_layer(target): makes a product library the layer the table names,
# linked to the libraries right below it.
function(vantrel_layer target)
  if(NOT target IN_LIST _VANTREL_LAYER_NAMES)
    message(FATAL_ERROR "${target} is not in the layer table of cmake/layers.cmake")
  endif()
  if(_VANTREL_LAYER_${target}_ON)
    target_link_libraries(${target} PUBLIC ${_VANTREL_LAYER_${target}_ON})
  endif()
  set_target_properties(${target} PROPERTIES VANTREL_LAYER TRUE)
endfunction()

# Every target defined in the source tree (not GoogleTest built from its own).
function(_vantrel_all_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  set(ours "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(source_dir ${target} SOURCE_DIR)
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${source_dir}" NORMALIZE inside)
    if(inside AND type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|INTERFACE_LIBRARY|EXECUTABLE)$")
      list(APPEND ours ${target})
    endif()
  endforeach()
  foreach(sub ${subdirs})
    _vantrel_all_targets(${sub} more)
    list(APPEND ours ${more})
  endforeach()
  set(${out} ${ours} PARENT_SCOPE)
endfunction()

# The absolute paths of a target's listed sources that are files of the tree,
# not generated into the build tree.
function(_vantrel_sources target out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(paths "")
  foreach(source ${sources})
    if(source MATCHES "^\\$<")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${path}" NORMALIZE inside)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${path}" NORMALIZE generated)
    if(inside AND NOT generated AND EXISTS ${path})
      list(APPEND paths ${path})
    endif()
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()

# A target's direct links, as the names given (aliases resolved), split into
# those that bring headers and those only linked ($<LINK_ONLY:...>).
function(_vantrel_direct_links target property out_compile out_link_only)
  get_target_property(items ${target} ${property})
  set(compile "")
  set(link_only "")
  if(items)
    foreach(item ${items})
      if(item MATCHES "^::@")  # markers of a link made from another folder
        continue()
      endif()
      set(only FALSE)
      if(item MATCHES "^\\$<LINK_ONLY:(.*)>$")
        set(item ${CMAKE_MATCH_1})
        set(only TRUE)
      elseif(item MATCHES "^\\$<")
        continue()
      endif()
      if(TARGET ${item})
        get_target_property(aliased ${item} ALIASED_TARGET)
        if(aliased)
          set(item ${aliased})
        endif()
      endif()
      if(only)
        list(APPEND link_only ${item})
      else()
        list(APPEND compile ${item})
      endif()
    endforeach()
  endif()
  set(${out_compile} ${compile} PARENT_SCOPE)
  set(${out_link_only} ${link_only} PARENT_SCOPE)
endfunction()

# Walks from the items `start` over the links our targets pass on to their
# users, and with `link_only` over those they only link too: `out_visited`,
# our targets reached; `out_items`, every link item met, ours or not.
function(_vantrel_walk start ours link_only out_visited out_items)
  set(visited "")
  set(items ${start})
  set(queue ${start})
  while(queue)
    list(POP_FRONT queue current)
    if(NOT current IN_LIST ours OR current IN_LIST visited)
      continue()
    endif()
    list(APPEND visited ${current})
    _vantrel_direct_links(${current} INTERFACE_LINK_LIBRARIES compile only)
    list(APPEND queue ${compile})
    if(link_only)
      list(APPEND queue ${only})
    endif()
    list(APPEND items ${compile} ${only})
  endwhile()
  list(REMOVE_DUPLICATES items)
  set(${out_visited} ${visited} PARENT_SCOPE)
  set(${out_items} ${items} PARENT_SCOPE)
endfunction()

# What a target reaches through its links: `out_seen`, our targets whose
# headers it sees; `out_all`, every link item, ours or not, also link-only.
function(_vantrel_reach target ours out_seen out_all)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    _vantrel_direct_links(${target} INTERFACE_LINK_LIBRARIES compile only)
  else()
    _vantrel_direct_links(${target} LINK_LIBRARIES compile only)
  endif()
  _vantrel_walk("${compile}" "${ours}" FALSE seen unused)
  _vantrel_walk("${compile};${only}" "${ours}" TRUE unused all)
  set(${out_seen} ${seen} PARENT_SCOPE)
  set(${out_all} ${all} PARENT_SCOPE)
endfunction()

# The top folder of the tree a target is defined in: model, tools, tests ...
function(_vantrel_top_folder target out)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  string(REGEX REPLACE "/.*" "" top "${rel}")
  set(${out} "${top}" PARENT_SCOPE)
endfunction()

# Writes `content` to `file` only when it differs, so that what depends on the
# file is not redone after every configure.
function(_vantrel_write_if_changed file content)
  file(WRITE ${file}.new "${content}")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
endfunction()

# The folder of links to a target's own headers, made its include folder.
function(_vantrel_header_folder target own)
  set(root ${CMAKE_BINARY_DIR}/layers/${target}/include)
  set(wanted "")
  foreach(path ${own})
    if(path MATCHES "\\.(h|hh|hpp|inl)$")
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${path})
      list(APPEND wanted ${rel})
    endif()
  endforeach()
  if(EXISTS ${root})
    file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
    foreach(rel ${present})
      if(NOT rel IN_LIST wanted)
        file(REMOVE ${root}/${rel})
      endif()
    endforeach()
  endif()
  if(NOT wanted)
    return()
  endif()
  foreach(rel ${wanted})
    if(NOT IS_SYMLINK ${root}/${rel})
      get_filename_component(parent ${root}/${rel} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${rel} ${root}/${rel} SYMBOLIC RESULT failed)
      if(failed)  # a file system without symbolic links: copies, renewed at configure
        file(COPY_FILE ${CMAKE_SOURCE_DIR}/${rel} ${root}/${rel} ONLY_IF_DIFFERENT)
      endif()
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  elseif(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# Gives every target its include folder, checks the links against the layer
# table and every include, and has the build check a target's includes again
# when one of its files changes. Called once, after every folder is added.
function(vantrel_check_layers)
  _vantrel_all_targets(${CMAKE_SOURCE_DIR} ours)
  set(problems "")
  set(product_folders "")
  foreach(name ${_VANTREL_LAYER_NAMES})
    if(TARGET ${name})
      _vantrel_top_folder(${name} top)
      list(APPEND product_folders ${top})
    endif()
  endforeach()

  # Who lists each header, for the check's messages.
  set(header_paths "")
  set(header_owners "")
  foreach(target ${ours})
    _vantrel_sources(${target} own)
    set(_own_${target} ${own})
    foreach(path ${own})
      list(FIND header_paths ${path} at)
      if(at EQUAL -1)
        list(APPEND header_paths ${path})
        list(APPEND header_owners ${target})
      else()
        list(GET header_owners ${at} owners)
        list(REMOVE_AT header_owners ${at})
        list(INSERT header_owners ${at} "${owners},${target}")
      endif()
    endforeach()
  endforeach()
  set(owners_file ${CMAKE_BINARY_DIR}/layers/owners.cmake)
  _vantrel_write_if_changed(${owners_file}
    "set(_vantrel_header_paths [==[${header_paths}]==])\nset(_vantrel_header_owners [==[${header_owners}]==])\n")

  foreach(target ${ours})
    set(own ${_own_${target}})
    _vantrel_header_folder(${target} "${own}")
    _vantrel_reach(${target} "${ours}" seen all)
    _vantrel_top_folder(${target} top)
    get_target_property(type ${target} TYPE)
    get_target_property(layer ${target} VANTREL_LAYER)

    # Links.
    _vantrel_direct_links(${target} LINK_LIBRARIES direct direct_only)
    _vantrel_direct_links(${target} INTERFACE_LINK_LIBRARIES iface iface_only)
    set(direct ${direct} ${direct_only} ${iface} ${iface_only})
    list(REMOVE_DUPLICATES direct)
    set(window_system FALSE)
    foreach(item ${all})
      foreach(pattern ${VANTREL_WINDOW_SYSTEM_LINKS})
        if(item MATCHES "${pattern}")
          set(window_system TRUE)
        endif()
      endforeach()
      if(item IN_LIST _VANTREL_LAYER_NAMES AND NOT _VANTREL_LAYER_${item}_WINDOW_FREE)
        set(window_system TRUE)
      endif()
    endforeach()
    if(layer)
      set(window_free ${_VANTREL_LAYER_${target}_WINDOW_FREE})
      foreach(item ${direct})
        if(NOT item IN_LIST ours)
          continue()
        endif()
        if(NOT item IN_LIST _VANTREL_LAYER_NAMES)
          list(APPEND problems "${target} links ${item}, which is no layer of the product")
        elseif(NOT item IN_LIST _VANTREL_LAYER_${target}_BELOW)
          list(APPEND problems "${target} links ${item}, which is not below it in the layer order")
        endif()
      endforeach()
      if(window_free AND window_system)
        list(APPEND problems "the window-free ${target} links a window system or GL (${all})")
      endif()
    else()
      if(top IN_LIST product_folders AND NOT type STREQUAL "EXECUTABLE")
        list(APPEND problems "${target} is a library in ${top}/ but not in the layer table of cmake/layers.cmake")
      endif()
      if(window_system)
        set(window_free FALSE)
      else()
        set(window_free TRUE)
      endif()
      if(top STREQUAL "tools")
        foreach(item ${direct})
          if(item IN_LIST ours)
            _vantrel_top_folder(${item} item_top)
            if(item_top MATCHES "^(tests|bench|fuzz)$")
              list(APPEND problems "${target} in tools/ links ${item} of ${item_top}/")
            endif()
          endif()
        endforeach()
      endif()
    endif()

    # Includes: at configure, and in the build whenever a file of the target changes.
    set(allowed ${own})
    foreach(lib ${seen})
      list(APPEND allowed ${_own_${lib}})
    endforeach()
    list(REMOVE_DUPLICATES allowed)
    set(dir ${CMAKE_BINARY_DIR}/layers/${target})
    _vantrel_write_if_changed(${dir}/check.cmake
"set(_target [==[${target}]==])
set(_root [==[${CMAKE_SOURCE_DIR}]==])
set(_window_free ${window_free})
set(_files [==[${own}]==])
set(_allowed [==[${allowed}]==])
set(_owners_file [==[${owners_file}]==])
")
    vantrel_check_includes(${dir}/check.cmake found)
    list(APPEND problems ${found})
    if(own)
      add_custom_command(OUTPUT ${dir}/checked.stamp
        COMMAND ${CMAKE_COMMAND} -DVANTREL_CHECK=${dir}/check.cmake -P ${CMAKE_SOURCE_DIR}/cmake/include_check.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${dir}/checked.stamp
        DEPENDS ${own} ${dir}/check.cmake ${owners_file} ${CMAKE_SOURCE_DIR}/cmake/include_check.cmake
        COMMENT "Checking the includes of ${target}"
        VERBATIM)
      add_custom_target(${target}_includes DEPENDS ${dir}/checked.stamp)
      add_dependencies(${target} ${target}_includes)
    endif()
  endforeach()

  if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Against the layers:\n  ${text}")
  endif()
endfunction()
