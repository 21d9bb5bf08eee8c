# The iteration window on the real main window, offscreen.
add_executable(iteration_window_test ${CMAKE_CURRENT_LIST_DIR}/iteration_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box_recorder.h)
target_link_libraries(iteration_window_test PRIVATE rownania_iterations Qt6::Test)
add_test(NAME iteration_window_test COMMAND iteration_window_test)
set_tests_properties(iteration_window_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# The comparison window on the real main window, offscreen.
add_executable(comparison_window_test ${CMAKE_CURRENT_LIST_DIR}/comparison_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gtest_qt_main.cpp)
target_link_libraries(comparison_window_test PRIVATE rownania_compare_window Qt6::Test GTest::gtest)
gtest_discover_tests(comparison_window_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" DISCOVERY_MODE PRE_TEST)

# A method added by its entry alone reaches every view.
add_executable(method_added_test ${CMAKE_CURRENT_LIST_DIR}/method_added_test.cpp)
target_link_libraries(method_added_test PRIVATE rownania_compare_window rownania_man_method_lists GTest::gtest_main)
gtest_discover_tests(method_added_test)
