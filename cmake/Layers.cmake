# A layer is one static library built from every source under src/<layer>/.
# Globbing keeps adding a file free of CMake edits.
function(game_layer name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # Sources under a cxx17/ folder belong to a C++17 sub-library of their own.
  list(FILTER sources EXCLUDE REGEX "/cxx17/")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${L_DEPS} PRIVATE game_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
endfunction()

set(GAME_SIGNING_SALT "devSigningSalt16" CACHE STRING "Request signing salt shared with the game server")
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildConfig.h.in
               ${PROJECT_BINARY_DIR}/generated/BuildConfig.h @ONLY)
add_library(game_build_config INTERFACE)
target_include_directories(game_build_config INTERFACE ${PROJECT_BINARY_DIR}/generated)
