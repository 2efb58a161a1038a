# The browser build (-DDAUB_WEB=ON, configured through emcmake): the libraries come from the
# deps cache that scripts/web fills (DAUB_WEB_DEPS), under the names the desktop's packages give
# them, so the targets in src/ link the same way on both. No threads, no second build system.
set(DAUB_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "The browser's libraries, built by scripts/web")
if(NOT EXISTS "${DAUB_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "${DAUB_WEB_DEPS}: holds no browser libraries; run scripts/web")
endif()

# daub_web_library(TARGET INCLUDE_DIRS LIBRARIES [OPTIONS]): a library of the deps cache.
function(daub_web_library target includes libraries)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                             INTERFACE_LINK_LIBRARIES "${libraries}"
                                             INTERFACE_COMPILE_OPTIONS "${ARGN}")
endfunction()

set(inc "${DAUB_WEB_DEPS}/include")
set(lib "${DAUB_WEB_DEPS}/lib")
daub_web_library(PkgConfig::SDL2 "${inc}/SDL2" "${lib}/libSDL2.a")
daub_web_library(PkgConfig::BULLET "${inc}/bullet"
  "${lib}/libBulletDynamics.a;${lib}/libBulletCollision.a;${lib}/libLinearMath.a")
daub_web_library(SQLite::SQLite3 "${inc}" "${lib}/libsqlite3.a")
daub_web_library(ZLIB::ZLIB "${inc}" "${lib}/libz.a")
daub_web_library(PNG::PNG "${inc}" "${lib}/libpng.a;ZLIB::ZLIB")
# Emscripten's own OpenAL (on Web Audio) and GLES 3 (on WebGL 2) come with its system headers.
daub_web_library(PkgConfig::OPENAL "" "-lopenal")
# Header-only libraries: the installed packages' own folders, linked into the cache by
# scripts/web, so no other host header is in reach.
daub_web_library(glm::glm "${inc}" "")
daub_web_library(nlohmann_json::nlohmann_json "${inc}" "")
daub_web_library(PkgConfig::STB "${inc}/stb" "${lib}/libstb.a")
daub_web_library(CLI11::CLI11 "${inc}" "")
add_library(Threads::Threads INTERFACE IMPORTED)

set(DAUB_GL_LIBRARY "")  # WebGL 2 through the GLES 3 headers

# Debian's emscripten carries libc++ 13: its few gaps are bridged in one header, for every file
# (cmake/web/include gives it the name <coroutine> too). Bad input is reported through exceptions,
# so they are caught as on the desktop.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/web/libcxx_compat.h" -fexceptions
                    -Wno-deprecated-experimental-coroutine)
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/include)
add_compile_definitions(DAUB_GLES)
add_link_options(-fexceptions)

# daub_web_site(TARGET): links the game for the page and lays out build/web/site: the page (the
# shell web/index.html, or a plain one while there is none), the script, the wasm, the preloaded
# Assets and the rest of web/ (manifest, service worker, icons).
function(daub_web_site target)
  set(shell "${PROJECT_SOURCE_DIR}/web/index.html")
  if(NOT EXISTS "${shell}")
    set(shell "${PROJECT_SOURCE_DIR}/cmake/web/shell.html")
  endif()
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Assets/*")
  file(GLOB_RECURSE bridge CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/platform/web/*.cpp")
  if(bridge)
    # The page's bridge (storage, tabs, insets, hooks), C++ that the page calls into.
    daub_library(platform_web "${bridge}" platform_core platform_store)
    target_link_libraries(${target} PRIVATE platform_web)
  endif()
  set_target_properties(${target} PROPERTIES SUFFIX ".html"
                                             LINK_DEPENDS "${shell};${assets};${DAUB_RESOURCE_INDEX}")
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    # 3.1.6 hands htmlmin its options wrongly; the page is small anyway.
    -sMINIFY_HTML=0
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/Assets@/Assets"
    "SHELL:--preload-file ${DAUB_RESOURCE_INDEX}@/Assets/Resources/index.txt"
    "SHELL:--shell-file ${shell}"
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','cwrap','addRunDependency','removeRunDependency']")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DWEB=${PROJECT_SOURCE_DIR}/web
            -DNAME=$<TARGET_FILE_BASE_NAME:${target}> -P ${PROJECT_SOURCE_DIR}/cmake/web/site.cmake
    VERBATIM)
endfunction()
