# Precompiled headers for the large targets: the standard library, JSON, the
# engine's core and, in the test programs, the test framework are what nearly
# every unit parses, most of a clean build's time. A PCH is forced into a
# target's own sources only; scripts/check_headers.py strips it, so every
# header still has to include what it uses. -DGAME_PCH=OFF builds without.
option(GAME_PCH "Precompile the headers nearly every unit includes" ON)

set(GAME_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
  <optional> <string> <string_view> <unordered_map> <utility> <vector>
  <nlohmann/json.hpp>
  "${CMAKE_SOURCE_DIR}/engine/core/Log.h"
  "${CMAKE_SOURCE_DIR}/engine/core/GameObject.h"
  "${CMAKE_SOURCE_DIR}/engine/core/Component.h")
set(GAME_PCH_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

if(GAME_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Without the timestamp a rebuilt PCH of the same bytes is the same input,
  # so ccache hits on the units that use it.
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

# ccache caches a PCH and the units using it only when it may ignore the
# macros the PCH defines and __DATE__/__TIME__; set here so that a machine
# without that in its ccache config hits too.
if(GAME_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} --get-config sloppiness
    OUTPUT_VARIABLE _game_sloppiness OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  string(REPLACE " " "" _game_sloppiness "${_game_sloppiness}")
  string(REPLACE "," ";" _game_sloppiness "${_game_sloppiness}")
  list(APPEND _game_sloppiness pch_defines time_macros)
  list(REMOVE_ITEM _game_sloppiness "")
  list(REMOVE_DUPLICATES _game_sloppiness)
  list(JOIN _game_sloppiness "," _game_sloppiness)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env "CCACHE_SLOPPINESS=${_game_sloppiness}"
    ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# game_precompile(target [TESTS]): the target's sources see the PCH first.
function(game_precompile target)
  if(NOT GAME_PCH)
    return()
  endif()
  set(headers ${GAME_PCH_HEADERS})
  if("TESTS" IN_LIST ARGN)
    list(APPEND headers ${GAME_PCH_TEST_HEADERS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# game_precompile_program(target group [TESTS]): the one-source programs of a
# group (the benchmarks, the fuzz targets, the window tests) share one PCH,
# made for the first of them: they are built with the same flags, and a PCH
# of their own would cost each as much as it saves.
function(game_precompile_program target group)
  if(NOT GAME_PCH)
    return()
  endif()
  get_property(first GLOBAL PROPERTY GAME_PCH_GROUP_${group})
  if(first)
    target_precompile_headers(${target} REUSE_FROM ${first})
  else()
    set_property(GLOBAL PROPERTY GAME_PCH_GROUP_${group} ${target})
    game_precompile(${target} ${ARGN})
  endif()
endfunction()
