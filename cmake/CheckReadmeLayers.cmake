# Checks that the Layers section of the README names every entry of the
# layer table (cmake/Layers.cmake) as src/<entry>, so that a file a layer
# takes from another layer's folder is never left unsaid. Run as
#   cmake -DREADME=<README.md> -P cmake/CheckReadmeLayers.cmake
# Prints one line per entry the section lacks and fails when there is any.

if(NOT README OR NOT EXISTS "${README}")
  message(FATAL_ERROR "CheckReadmeLayers: README must name the README file (given: '${README}')")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

file(STRINGS "${README}" lines)
set(section "")
set(inside FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^## ")
    if(line STREQUAL "## Layers")
      set(inside TRUE)
    else()
      set(inside FALSE)
    endif()
  elseif(inside)
    string(APPEND section " ${line}")
  endif()
endforeach()
if(section STREQUAL "")
  message(FATAL_ERROR "${README}: no section \"## Layers\"")
endif()

set(missing 0)
foreach(layer ${CARDRPG_LAYER_NAMES})
  foreach(entry ${CARDRPG_LAYER_${layer}})
    string(REPLACE "." "\\." pattern "${entry}")
    if(NOT section MATCHES "(^|[^A-Za-z0-9_/.])src/${pattern}([^A-Za-z0-9_/]|$)")
      message("${README}: the Layers section does not name src/${entry} (layer ${layer})")
      math(EXPR missing "${missing} + 1")
    endif()
  endforeach()
endforeach()
if(missing GREATER 0)
  message(FATAL_ERROR "layers: ${missing} entries of cmake/Layers.cmake missing from the README")
endif()
message("layers: the README names every entry of cmake/Layers.cmake")
