# Applied to every target of the project (not to third-party code).
add_library(game_warnings INTERFACE)
target_compile_options(game_warnings INTERFACE -Wall -Wextra)
if(GAME_WERROR)
  target_compile_options(game_warnings INTERFACE -Werror)
endif()
# GCC 12 at -O3 raises false -Wrestrict warnings inside std::string (operator+, assign,
# insert; GCC bug 105329, fixed in 13) wherever a string is built from a literal. Only that
# compiler, and only the Release build type (the one at -O3), goes without the warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(game_warnings INTERFACE $<$<CONFIG:Release>:-Wno-restrict>)
endif()

if(GAME_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "GAME_FUZZ needs clang (libFuzzer): -DCMAKE_CXX_COMPILER=clang++-14")
endif()

if(GAME_SANITIZE OR GAME_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(GAME_FUZZ)
  # Every library carries libFuzzer's coverage; only the fuzz targets link its main. clang 14
  # cannot compile coroutines with the function-type check beside that instrumentation.
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()
