# Helpers that give every target of the product the same flags.

# Warnings and sanitizers are per target, never global flags.
function(ws_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  # GCC 12 reports std::string concatenations inlined at -O2 as out of bounds (a false positive
  # of that release, fixed in 13); real out-of-bounds accesses are caught by the sanitizer build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-array-bounds>)
  endif()
  if(WS_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(WS_FUZZ)
    # Coverage for libFuzzer in every library the fuzz targets link (clang only).
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# ws_library(<name> SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# One static library per subsystem folder. Dependencies are PRIVATE unless a
# header of the library exposes the other library's types.
function(ws_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(ws_${name} STATIC ${ARG_SOURCES})
  target_include_directories(ws_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(ws_${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  ws_target_defaults(ws_${name})
endfunction()

# Header-only library.
function(ws_interface name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_library(ws_${name} INTERFACE)
  target_include_directories(ws_${name} INTERFACE ${PROJECT_SOURCE_DIR})
  target_link_libraries(ws_${name} INTERFACE ${ARG_DEPS})
endfunction()
