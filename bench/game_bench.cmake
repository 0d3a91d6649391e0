# The whole-game benchmarks load the shipped content and draw with the game's font.
target_link_libraries(${name} PRIVATE engine_sdl)
target_compile_definitions(${name} PRIVATE WIGHTMOOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
