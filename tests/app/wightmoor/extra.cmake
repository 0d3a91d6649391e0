# The app's library (the showcase, the options, the runner) and the game binary for the
# window smoke run.
target_link_libraries(${target} PRIVATE wightmoor_app)
add_dependencies(${target} wightmoor)
target_compile_definitions(${target} PRIVATE WIGHTMOOR_GAME_BINARY="$<TARGET_FILE:wightmoor>")
