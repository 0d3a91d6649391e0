# The code built on the four-lane operations (engine/core/Lanes4.h) once more, in their scalar
# form, which is what a compiler without vector extensions builds: the same tests must pass, so
# both forms give the same results.
add_executable(engine_scalar_lanes_tests
  ${PROJECT_SOURCE_DIR}/engine/core/UniformGrid.cpp
  ${PROJECT_SOURCE_DIR}/engine/nav/NeighbourGrid.cpp
  ${PROJECT_SOURCE_DIR}/engine/nav/OrcaSolver.cpp
  ${PROJECT_SOURCE_DIR}/engine/physics/BroadPhaseGrid.cpp
  ${PROJECT_SOURCE_DIR}/engine/physics/SlotBitSet.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/nav/NeighbourGridTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/nav/OrcaSolverTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/physics/BroadPhaseGridTest.cpp)
target_compile_definitions(engine_scalar_lanes_tests PRIVATE WIGHTMOOR_SCALAR_LANES)
target_include_directories(engine_scalar_lanes_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(engine_scalar_lanes_tests PRIVATE wightmoor_options GTest::gtest GTest::gtest_main)
add_test(NAME engine_scalar_lanes COMMAND engine_scalar_lanes_tests --gtest_brief=1
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
