set(WIGHTMOOR_WARNINGS -Wall -Wextra -Wpedantic)
if(WIGHTMOOR_WERROR)
  list(APPEND WIGHTMOOR_WARNINGS -Werror)
endif()
