# Precompiled headers for the test executables: each test parses the standard containers,
# the JSON library, GoogleTest and GoogleMock. Only outside headers go in, so the
# precompiled header is the same in every clone and a header of ours never hides a missing
# include. -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them. The layers go
# without: they would need the warnings below turned off in the game's own code. clang goes
# without too: its precompiled header and the options naming it hold the clone's absolute
# paths, which ccache does not rewrite, so a second clone would share none of the tests.
set(GAME_TEST_PCH OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
  set(GAME_TEST_PCH ON)
endif()
set(GAME_TEST_PCH_HEADERS <algorithm> <cstdint> <functional> <map> <memory> <optional>
    <string> <string_view> <vector> <nlohmann/json.hpp> <gtest/gtest.h> <gmock/gmock.h>)

# ccache caches an object built with a precompiled header only with this sloppiness.
set(GAME_PCH_LAUNCHER "")
if(CMAKE_CXX_COMPILER_LAUNCHER AND GAME_TEST_PCH)
  set(uses_ccache OFF)
  foreach(program ${CMAKE_CXX_COMPILER_LAUNCHER})
    get_filename_component(program ${program} NAME)
    if(program STREQUAL "ccache")
      set(uses_ccache ON)
    endif()
  endforeach()
  if(uses_ccache)
    find_program(GAME_ENV_PROGRAM env REQUIRED)
    set(GAME_PCH_LAUNCHER ${GAME_ENV_PROGRAM} CCACHE_SLOPPINESS=pch_defines,time_macros
        ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endif()

# One precompiled header for target, or the one of reuse_from (a target compiled with the
# same flags) when given.
function(game_precompile target headers)
  cmake_parse_arguments(P "" "REUSE_FROM" "" ${ARGN})
  if(P_REUSE_FROM)
    target_precompile_headers(${target} REUSE_FROM ${P_REUSE_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
  # A precompiled header of g++ 12 loses the headers' diagnostic pragmas (fixed in 13), and
  # libstdc++ silences these three inside std::string with them: false errors otherwise.
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow
                           -Wno-stringop-overread)
  endif()
  if(GAME_PCH_LAUNCHER)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${GAME_PCH_LAUNCHER}")
  endif()
endfunction()
