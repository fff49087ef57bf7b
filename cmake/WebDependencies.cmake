# The browser build's libraries: built for wasm by scripts/web-deps into one prefix, linked
# by path (a bare -lSDL2_mixer would make emcc reach for its own ports, which need the
# internet). The targets carry the names the desktop's find_package calls give, so the rest
# of the build does not care which it got.
set(TG_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
  "Where scripts/web-deps installed the wasm libraries")
if(NOT EXISTS "${TG_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No wasm libraries in ${TG_WEB_PREFIX}: run scripts/web-deps first")
endif()

function(tg_web_library target)
  cmake_parse_arguments(ARG "" "" "FILES;DEPENDS;INCLUDES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(f IN LISTS ARG_FILES)
    list(APPEND files "${TG_WEB_PREFIX}/lib/${f}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${TG_WEB_PREFIX}/include;${TG_WEB_PREFIX}/include/SDL2;${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${files};${ARG_DEPENDS}")
endfunction()

file(GLOB TG_WEB_PNG RELATIVE "${TG_WEB_PREFIX}/lib" "${TG_WEB_PREFIX}/lib/libpng16.a" "${TG_WEB_PREFIX}/lib/libpng.a")
list(GET TG_WEB_PNG 0 TG_WEB_PNG)
tg_web_library(tg_web_zlib FILES libz.a)
tg_web_library(PNG::PNG FILES ${TG_WEB_PNG} DEPENDS tg_web_zlib)
tg_web_library(tg_web_freetype FILES libfreetype.a INCLUDES "${TG_WEB_PREFIX}/include/freetype2")
tg_web_library(PkgConfig::SDL2 FILES libSDL2.a)
tg_web_library(PkgConfig::SDL2_IMAGE FILES libSDL2_image.a DEPENDS PkgConfig::SDL2)
tg_web_library(PkgConfig::SDL2_TTF FILES libSDL2_ttf.a DEPENDS "PkgConfig::SDL2;tg_web_freetype")
tg_web_library(PkgConfig::SDL2_MIXER FILES libSDL2_mixer.a DEPENDS PkgConfig::SDL2)
tg_web_library(SQLite::SQLite3 FILES libsqlite3.a)
# No libcurl in a page (the fetch back end replaces it) and no threads.
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
# Header-only; web-deps copies Debian's headers into the prefix.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${TG_WEB_PREFIX}/include")
