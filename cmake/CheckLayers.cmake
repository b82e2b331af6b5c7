# Checks that no source under SRC includes a header of a higher layer
# (cmake/Layers.cmake) and that every source belongs to a layer. Run as
#   cmake -DSRC=<src folder> -P cmake/CheckLayers.cmake
# Prints one line per fault ("<file>:<line>: ...") and fails when there is
# any; prints "layers: <n> files, no upward include" otherwise.
#
# The link step catches an upward call only when it is not inlined; this
# check also catches an include that happens to link.

if(NOT SRC OR NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "CheckLayers: SRC must name the source folder (given: '${SRC}')")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.hpp" "${SRC}/*.cpp")
list(SORT files)
set(faults 0)

# The 1-based number of the first line of `path` that contains `text`.
function(line_of path text out)
  file(STRINGS "${path}" lines)
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    string(FIND "${line}" "${text}" pos)
    if(NOT pos EQUAL -1)
      set(${out} ${n} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} 0 PARENT_SCOPE)
endfunction()

foreach(rel IN LISTS files)
  cardrpg_layer_of("${rel}" layer rank)
  if(layer STREQUAL "")
    message("${rel}:1: belongs to no layer: add its folder to a layer in cmake/Layers.cmake")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  get_filename_component(dir "${rel}" DIRECTORY)
  file(STRINGS "${SRC}/${rel}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" header "${line}")
    # An include names our header when it resolves under SRC, from the top
    # or from the including file's folder.
    set(target "")
    if(EXISTS "${SRC}/${header}" AND NOT IS_DIRECTORY "${SRC}/${header}")
      set(target "${header}")
    elseif(NOT dir STREQUAL "" AND EXISTS "${SRC}/${dir}/${header}" AND NOT IS_DIRECTORY "${SRC}/${dir}/${header}")
      get_filename_component(absolute "${SRC}/${dir}/${header}" ABSOLUTE)
      file(RELATIVE_PATH target "${SRC}" "${absolute}")
    endif()
    if(target STREQUAL "")
      continue()
    endif()
    cardrpg_layer_of("${target}" target_layer target_rank)
    if(target_layer STREQUAL "")
      continue()  # reported as a file of its own
    endif()
    if(target_rank GREATER rank)
      line_of("${SRC}/${rel}" "${header}" at)
      message("${rel}:${at}: includes \"${header}\" of layer ${target_layer}, above its own layer ${layer}")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
if(faults GREATER 0)
  message(FATAL_ERROR "layers: ${faults} upward include(s) or unplaced file(s) in ${count} files")
endif()
message("layers: ${count} files, no upward include")
