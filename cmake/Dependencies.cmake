# Third-party libraries, all from Debian packages (scripts/deps.sh installs them).
find_package(Threads REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
# The fast JSON reader of large replies: only its source includes it (CMakeLists.txt).
find_package(simdjson 3 CONFIG QUIET)
if(NOT simdjson_FOUND)
  message(FATAL_ERROR "simdjson 3 (Debian package libsimdjson-dev) is missing: run scripts/deps.sh")
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image SDL2_mixer)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
# Debian builds cpp-httplib as a shared library; its header only declares.
find_library(HTTPLIB_LIBRARY cpp-httplib REQUIRED)

# The client finds SDL and its image and mixer libraries at run time, when
# it first opens a window, plays a sound or decodes a JPEG
# (platform/media/SdlLibraries): it builds with their headers only, and
# starts without mapping them and the many libraries they pull in.
add_library(cardrpg_sdl_headers INTERFACE)
target_include_directories(cardrpg_sdl_headers INTERFACE ${SDL2_INCLUDE_DIRS})
target_compile_options(cardrpg_sdl_headers INTERFACE ${SDL2_CFLAGS_OTHER})

# Likewise libcurl, at the first request (platform/net/CurlLibrary).
add_library(cardrpg_curl_headers INTERFACE)
target_include_directories(cardrpg_curl_headers INTERFACE ${CURL_INCLUDE_DIRS})

add_library(cardrpg_deps INTERFACE)
target_link_libraries(cardrpg_deps INTERFACE
  Threads::Threads OpenSSL::Crypto OpenSSL::SSL cardrpg_curl_headers SQLite::SQLite3
  nlohmann_json::nlohmann_json cardrpg_sdl_headers PkgConfig::FREETYPE PkgConfig::PNG
  PkgConfig::PUGIXML ${CMAKE_DL_LIBS})

# Only tests and development tools use cpp-httplib.
add_library(cardrpg_httplib INTERFACE)
target_include_directories(cardrpg_httplib INTERFACE ${HTTPLIB_INCLUDE_DIR})
target_compile_definitions(cardrpg_httplib INTERFACE CPPHTTPLIB_OPENSSL_SUPPORT)
target_link_libraries(cardrpg_httplib INTERFACE ${HTTPLIB_LIBRARY} OpenSSL::SSL OpenSSL::Crypto Threads::Threads)
