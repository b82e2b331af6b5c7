# The client's layers, lowest first. Each layer is a static library that
# links only to the layer below it; a layer's code includes headers of its
# own layer and of the layers below, never of a higher one.
#
# CARDRPG_LAYER_<name> lists the paths under src/ that the layer holds:
# folders or single files. A path belongs to the layer of its longest
# matching entry, so "utils/random" (pure helpers the models use) sits in the
# models layer while the rest of "utils" sits above it.
#
# This file only defines the table and the lookup; CMakeLists.txt makes the
# libraries and cmake/CheckLayers.cmake checks the includes against it.

set(CARDRPG_LAYER_NAMES platform models ui project)
set(CARDRPG_LAYER_platform platform)
set(CARDRPG_LAYER_models models connector config utils/random utils/DialogOptions.h utils/battle/BattleAilment.h Dollar.h)
set(CARDRPG_LAYER_ui utils controllers view cevent movies)
set(CARDRPG_LAYER_project project)

# Sets `out_name` to the layer holding `rel` (a path relative to src/) and
# `out_rank` to its place in CARDRPG_LAYER_NAMES (0 is the lowest); both are
# empty when no layer holds it.
function(cardrpg_layer_of rel out_name out_rank)
  set(best_name "")
  set(best_rank "")
  set(best_length -1)
  set(rank 0)
  foreach(layer ${CARDRPG_LAYER_NAMES})
    foreach(entry ${CARDRPG_LAYER_${layer}})
      string(LENGTH "${entry}" length)
      if(rel STREQUAL entry)
        set(match TRUE)
      else()
        string(FIND "${rel}" "${entry}/" pos)
        if(pos EQUAL 0)
          set(match TRUE)
        else()
          set(match FALSE)
        endif()
      endif()
      if(match AND length GREATER best_length)
        set(best_name ${layer})
        set(best_rank ${rank})
        set(best_length ${length})
      endif()
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out_name} "${best_name}" PARENT_SCOPE)
  set(${out_rank} "${best_rank}" PARENT_SCOPE)
endfunction()
