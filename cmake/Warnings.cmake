# Applied to every target of the project (not to third-party code).
add_library(game_warnings INTERFACE)
target_compile_options(game_warnings INTERFACE -Wall -Wextra)
if(GAME_WERROR)
  target_compile_options(game_warnings INTERFACE -Werror)
endif()

if(GAME_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
