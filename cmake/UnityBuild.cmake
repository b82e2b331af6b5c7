# Unity builds for builds without a compiler launcher (scripts/test.sh on a
# fresh clone): a target's sources compile a few at a time as one translation
# unit, so that the headers they share are parsed, and the templates they
# share instantiated, once per batch instead of once per source. With a
# compiler cache (engineers' builds) every source stays its own unit unless
# asked, so that an edit recompiles one source.
#
# Sources of one batch see each other's file-local names and the names of
# each other's headers. A source whose file-local names (a helper in an
# unnamed namespace, a static, a local class or constant) meet those of an
# earlier source of its target, or the names the headers of one define, is
# compiled on its own, as is one that opens a namespace for its whole file:
# the two could otherwise clash or, as overloads, silently change which one a
# call reaches. The pages' symbol tables (`kUses`) keep most pages on their
# own. Should a batch still fail, scripts/test.sh builds without batches.
option(CARDRPG_UNITY "Compile each target's sources in batches" ${CARDRPG_WITHOUT_LAUNCHER})
set(CARDRPG_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")

# The part of a line that names what it defines at file scope: a function, a
# class, an alias or a constant, after any attribute.
set(CARDRPG_UNITY_NAME_RE "^(\\[\\[[a-z_]+\\]\\] )?((static |inline |constexpr )*)")

# Sets `out` to the name a file-scope line of a source or header defines, or
# to the empty text.
function(cardrpg_defined_name line out)
  set(name "")
  set(rest "${line}")
  if(line MATCHES "${CARDRPG_UNITY_NAME_RE}(.*)$")
    set(rest "${CMAKE_MATCH_4}")
  endif()
  if(rest MATCHES "^(enum class|enum struct|struct|class|enum) ([A-Za-z_][A-Za-z0-9_]*)")
    set(name ${CMAKE_MATCH_2})
  elseif(rest MATCHES "^using ([A-Za-z_][A-Za-z0-9_]*) =")
    set(name ${CMAKE_MATCH_1})
  elseif(rest MATCHES "^[A-Za-z_][A-Za-z0-9_:<>,*& ]* [*&]?([A-Za-z_][A-Za-z0-9_]*)\\(")
    set(name ${CMAKE_MATCH_1})
  elseif(rest MATCHES "^[A-Za-z_][A-Za-z0-9_:<>,*& ]* [*&]?([A-Za-z_][A-Za-z0-9_]*)( =| \\{|\\{|\\[|$)")
    set(name ${CMAKE_MATCH_1})
  endif()
  if(name MATCHES "^(namespace|return|template|typename|operator)$")
    set(name "")
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# The sources keep file scope at the first column (namespace bodies are not
# indented), which is all the reading below looks at.
set(CARDRPG_UNITY_LINES_RE "^(namespace |}|using |struct |class |enum |\\[\\[|#include \"|[A-Za-z_].*[ (=])")

# Sets `out` to the names the project header `file` defines at file scope
# (in whatever namespace), read once per configure.
function(cardrpg_header_names file out)
  string(MAKE_C_IDENTIFIER "${file}" key)
  get_property(known GLOBAL PROPERTY CARDRPG_UNITY_HEADER_${key} SET)
  if(NOT known)
    file(STRINGS "${file}" lines REGEX "${CARDRPG_UNITY_LINES_RE}")
    set(names "")
    foreach(line IN LISTS lines)
      cardrpg_defined_name("${line}" name)
      if(name)
        list(APPEND names ${name})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES names)
    set_property(GLOBAL PROPERTY CARDRPG_UNITY_HEADER_${key} "${names}")
  endif()
  get_property(names GLOBAL PROPERTY CARDRPG_UNITY_HEADER_${key})
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# Reads `file`, a source: sets `local` to the names it defines at file scope
# for itself (in an unnamed namespace, or static), `shared` to the names the
# project headers it includes define, and `alone` to TRUE when it opens a
# namespace for the whole file (`using namespace` at file scope), which would
# reach every source after it in a batch.
function(cardrpg_source_names file local shared alone)
  file(STRINGS "${file}" lines REGEX "${CARDRPG_UNITY_LINES_RE}")
  get_filename_component(dir "${file}" DIRECTORY)
  set(own "")
  set(from_headers "")
  set(opens FALSE)
  set(unnamed FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#include \"([^\"]+)\"")
      set(header "")
      foreach(base "${dir}" ${CARDRPG_UNITY_INCLUDE_DIRS})
        if(EXISTS "${base}/${CMAKE_MATCH_1}")
          set(header "${base}/${CMAKE_MATCH_1}")
          break()
        endif()
      endforeach()
      if(header)
        cardrpg_header_names("${header}" names)
        list(APPEND from_headers ${names})
      endif()
      continue()
    endif()
    if(line MATCHES "^using namespace ")
      set(opens TRUE)
      continue()
    endif()
    if(line MATCHES "^namespace \\{")
      set(unnamed TRUE)
      continue()
    endif()
    if(line MATCHES "^}")
      if(line MATCHES "namespace")
        set(unnamed FALSE)
      endif()
      continue()
    endif()
    if(NOT unnamed AND NOT line MATCHES "^(\\[\\[[a-z_]+\\]\\] )?static ")
      continue()
    endif()
    cardrpg_defined_name("${line}" name)
    if(name)
      list(APPEND own ${name})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES own)
  list(REMOVE_DUPLICATES from_headers)
  set(${local} "${own}" PARENT_SCOPE)
  set(${shared} "${from_headers}" PARENT_SCOPE)
  set(${alone} ${opens} PARENT_SCOPE)
endfunction()

# The folders a quoted include of a project source is looked up in, after the
# source's own.
set(CARDRPG_UNITY_INCLUDE_DIRS ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tools/devserver)

# Sets `out` to the constant-like names (kName) that any project header
# mentions, read once per configure.
function(cardrpg_header_constants out)
  get_property(known GLOBAL PROPERTY CARDRPG_UNITY_HEADER_CONSTANTS SET)
  if(NOT known)
    set(all "")
    foreach(base IN LISTS CARDRPG_UNITY_INCLUDE_DIRS)
      file(GLOB_RECURSE headers "${base}/*.h")
      foreach(header IN LISTS headers)
        file(STRINGS "${header}" lines REGEX "k[A-Z]")
        foreach(line IN LISTS lines)
          string(REGEX MATCHALL "k[A-Z][A-Za-z0-9_]*" names "${line}")
          list(APPEND all ${names})
        endforeach()
        list(REMOVE_DUPLICATES all)
      endforeach()
    endforeach()
    set_property(GLOBAL PROPERTY CARDRPG_UNITY_HEADER_CONSTANTS "${all}")
  endif()
  get_property(all GLOBAL PROPERTY CARDRPG_UNITY_HEADER_CONSTANTS)
  set(${out} "${all}" PARENT_SCOPE)
endfunction()

# Compiles `target`'s sources in batches. A constant that several sources
# define for themselves by the same name (a page's `kUses`), and that no
# header mentions, is renamed in each source of a batch to a name of its own
# (the name joined to the source's unity id), so that it keeps no source on
# its own. Else a source is compiled on its own when one of its file-local
# names is a file-local name of an earlier source of the batch set or a name a
# header of one defines, when it includes a header defining a file-local name
# of an earlier source, or when it opens a namespace for its whole file.
function(cardrpg_unity_build target)
  if(NOT CARDRPG_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${CARDRPG_UNITY_BATCH})
  # GCC takes every source of a batch but the first for a header, and warns
  # where a test's class derives from a fixture in the source's unnamed
  # namespace (as if a header did); one source at a time it does not.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(files "")
  set(index 0)
  set(all_local "")
  set(repeated "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${dir}/${source}")
    endif()
    cardrpg_source_names("${source}" local shared alone)
    list(APPEND files "${source}")
    set(local_${index} "${local}")
    set(shared_${index} "${shared}")
    set(alone_${index} ${alone})
    math(EXPR index "${index} + 1")
    foreach(name IN LISTS local)
      if(name IN_LIST all_local)
        if(name MATCHES "^k[A-Z][A-Za-z0-9_]*$")
          list(APPEND repeated ${name})
        endif()
      else()
        list(APPEND all_local ${name})
      endif()
    endforeach()
  endforeach()
  set(renamed "")
  if(repeated)
    list(REMOVE_DUPLICATES repeated)
    cardrpg_header_constants(in_headers)
    foreach(name IN LISTS repeated)
      if(NOT name IN_LIST in_headers)
        list(APPEND renamed ${name})
      endif()
    endforeach()
  endif()
  if(renamed)
    set(code "#ifndef CARDRPG_UNITY_NAME\n#define CARDRPG_UNITY_JOIN2(a, b) a##_##b\n")
    string(APPEND code "#define CARDRPG_UNITY_JOIN(a, b) CARDRPG_UNITY_JOIN2(a, b)\n")
    string(APPEND code "#define CARDRPG_UNITY_NAME(name) CARDRPG_UNITY_JOIN(name, CARDRPG_UNITY_ID)\n#endif\n")
    foreach(name IN LISTS renamed)
      string(APPEND code "#define ${name} CARDRPG_UNITY_NAME(${name})\n")
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD_UNIQUE_ID CARDRPG_UNITY_ID
      UNITY_BUILD_CODE_BEFORE_INCLUDE "${code}")
  endif()
  set(seen_local "")
  set(seen_shared "")
  set(index 0)
  foreach(source IN LISTS files)
    set(local "${local_${index}}")
    set(shared "${shared_${index}}")
    set(clash ${alone_${index}})
    math(EXPR index "${index} + 1")
    if(renamed)
      list(REMOVE_ITEM local ${renamed})
    endif()
    foreach(name IN LISTS local)
      if(name IN_LIST seen_local OR name IN_LIST seen_shared)
        set(clash TRUE)
        break()
      endif()
    endforeach()
    if(NOT clash)
      foreach(name IN LISTS shared)
        if(name IN_LIST seen_local)
          set(clash TRUE)
          break()
        endif()
      endforeach()
    endif()
    if(clash)
      set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    else()
      list(APPEND seen_local ${local})
      list(APPEND seen_shared ${shared})
      list(REMOVE_DUPLICATES seen_shared)
    endif()
  endforeach()
endfunction()
