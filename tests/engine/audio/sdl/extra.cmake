# The SDL backend test needs the SDL half of the engine.
target_link_libraries(${target} PRIVATE engine_sdl)
