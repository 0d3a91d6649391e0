# The balance-of-power bar is drawn with the game's real font (SDL_ttf needs no display).
target_link_libraries(${target} PRIVATE engine_sdl)
