# The platform's controls and services: Qt Test programs on the offscreen
# platform, so that no test needs a display or waits for a user.
add_executable(spin_edit_test spin_edit_test.cpp message_box_recorder.h)
target_link_libraries(spin_edit_test PRIVATE rownania_widgets Qt6::Test)
add_test(NAME spin_edit_test COMMAND spin_edit_test)

add_executable(exception_report_test exception_report_test.cpp message_box_recorder.h)
target_link_libraries(exception_report_test PRIVATE rownania_widgets rownania_core Qt6::Test)
add_test(NAME exception_report_test COMMAND exception_report_test)

add_executable(system_locale_test system_locale_test.cpp)
target_link_libraries(system_locale_test PRIVATE rownania_widgets Qt6::Test)
add_test(NAME system_locale_test COMMAND system_locale_test)

set_tests_properties(spin_edit_test exception_report_test system_locale_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
