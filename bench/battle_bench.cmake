# The battle benchmark loads the shipped content.
target_compile_definitions(${name} PRIVATE WIGHTMOOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
