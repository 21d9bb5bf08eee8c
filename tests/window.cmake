# The real window on the offscreen platform.
add_executable(window_test window_test.cpp message_box_recorder.h)
target_link_libraries(window_test PRIVATE rownania_window Qt6::Test)
add_test(NAME window_test COMMAND window_test)
set_tests_properties(window_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
