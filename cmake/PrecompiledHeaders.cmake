# Precompiled headers for builds without a compiler launcher (scripts/test.sh
# on a fresh clone): the headers that most sources include are parsed once per
# header set instead of once per source. A compiler cache and precompiled
# headers do not mix well (every object would depend on the large header
# file), so a build with a launcher (ccache) leaves them off unless asked.
#
# Three header sets: the platform layer's, the client's (the models and the
# layers above them) and the tests' (the test binaries and the stand-in). A
# set holds only headers of its users' own layer or below, so that a source
# the set serves sees nothing it could not include itself. Every user of a set
# is compiled with the same flags as the target that builds it.
option(CARDRPG_PCH "Precompile the most included headers" ${CARDRPG_WITHOUT_LAUNCHER})

set(CARDRPG_PCH_STANDARD
  <algorithm> <array> <chrono> <cmath> <cstdint> <cstring> <functional> <map> <memory> <optional>
  <set> <span> <string> <string_view> <unordered_map> <utility> <variant> <vector>)
set(CARDRPG_PCH_PLATFORM
  ${CARDRPG_PCH_STANDARD}
  <platform/core/Value.h> <platform/core/Error.h> <platform/core/Clock.h> <platform/core/EventLoop.h>
  <platform/core/Lifetime.h> <platform/core/Subscription.h> <platform/core/Promise.h>
  <platform/display/DisplayObjectContainer.h> <platform/display/Sprite.h> <platform/display/MovieClip.h>
  <platform/display/Graphics.h> <platform/display/BitmapData.h> <platform/tween/TweenTarget.h>)
set(CARDRPG_PCH_CLIENT
  ${CARDRPG_PCH_PLATFORM}
  <connector/Utils.h> <models/BaseModel.h>)
set(CARDRPG_PCH_TESTS
  <gtest/gtest.h> <filesystem> <fstream>
  ${CARDRPG_PCH_PLATFORM})

# Project headers are named in brackets: CMake reads a quoted relative path
# as relative to the folder of the CMakeLists.txt that names it.
#
# Gives `target` the header set named by `set` (PLATFORM, CLIENT or TESTS):
# the first target of a set builds it, the others reuse that one's.
function(cardrpg_precompiled_headers target set)
  if(NOT CARDRPG_PCH)
    return()
  endif()
  # A shared library's sources get <target>_EXPORTS defined, which no source
  # here reads and which would keep the other layers from reusing the set.
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "SHARED_LIBRARY")
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
  endif()
  get_property(owner GLOBAL PROPERTY CARDRPG_PCH_OWNER_${set})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${CARDRPG_PCH_${set}})
    set_property(GLOBAL PROPERTY CARDRPG_PCH_OWNER_${set} ${target})
  endif()
endfunction()
