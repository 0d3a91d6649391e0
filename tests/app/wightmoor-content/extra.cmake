# The content tool's commands, run in-process.
target_link_libraries(${target} PRIVATE wightmoor_content_lib)
