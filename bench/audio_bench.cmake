# The audio benchmark reads the game's content folder.
target_compile_definitions(${name} PRIVATE WIGHTMOOR_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
