# The real window on the offscreen platform.
add_executable(window_test window_test.cpp message_box_recorder.h)
target_link_libraries(window_test PRIVATE rownania_window Qt6::Test)
add_test(NAME window_test COMMAND window_test)
set_tests_properties(window_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# The whole program started with its stderr beyond the file-size limit.
add_test(NAME window_file_size_limit_start
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/file_size_limit_start.sh $<TARGET_FILE:rownania>)
