# Shared build rules: every library and executable of the project goes through daub_target_options.

function(daub_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 at -O3 reports std::string's operator+ as overlapping memcpy (GCC bug 105329).
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(DAUB_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(DAUB_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC 12 warns falsely inside the standard library (std::regex, std::fill) when the
      # sanitizers instrument optimised code; the release build keeps these warnings.
      target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized -Wno-stringop-overflow)
    endif()
  endif()
  if(DAUB_FUZZ)
    # The code under test carries libFuzzer's coverage and the sanitizers, so the fuzzer is guided
    # by the libraries' branches and their faults stop the run. A UBSan report is fatal.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                           -fno-sanitize-recover=undefined -fno-omit-frame-pointer
                           -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/coverage_ignorelist.txt)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# daub_module(NAME DIR [DEPS ...]): one static library made of every .cpp below DIR, except those
# in the backend folders of DAUB_BACKEND_DIRS (targets of their own). A folder is a subsystem;
# DEPS are the modules it may use.
function(daub_module name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(backend ${DAUB_BACKEND_DIRS})
    if(NOT backend STREQUAL dir)
      list(FILTER sources EXCLUDE REGEX "/${backend}/")
    endif()
  endforeach()
  daub_library(${name} "${sources}" ${ARGN})
endfunction()

# daub_backend(NAME DIR [DEPS ...] PRIVATE PACKAGES...): a backend folder as a library of its own.
# Its packages link privately, so no target that uses it sees their headers.
function(daub_backend name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PRIVATE")
  daub_module(${name} ${dir} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${arg_PRIVATE})
endfunction()

# daub_library(NAME "SOURCES" [DEPS ...]): a static library, or an interface one while it has no
# sources yet.
function(daub_library name sources)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
    daub_target_options(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()
