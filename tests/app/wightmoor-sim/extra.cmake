# The simulator's commands, run in-process.
target_link_libraries(${target} PRIVATE wightmoor_sim_lib)
