# The battle interface is checked in screenshots drawn with the real font: the SDL half of the
# engine.
target_link_libraries(${target} PRIVATE engine_sdl)
