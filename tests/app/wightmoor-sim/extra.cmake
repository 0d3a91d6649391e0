# The simulator's commands, run in-process; run and balance start the built simulator as their
# workers.
target_link_libraries(${target} PRIVATE wightmoor_sim_lib)
add_dependencies(${target} wightmoor-sim)
