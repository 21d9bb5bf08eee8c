# The program read through AT-SPI as a screen reader reads it, with keys
# pressed as a user presses them: its own X server, window manager and D-Bus
# session, so it runs on any machine with the Makefile's test packages.
add_test(NAME screen_reader_test
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/screen_reader_test.sh $<TARGET_FILE:rownania>)
# Qt's D-Bus threads keep memory until the process ends; no leak of ours.
set_tests_properties(screen_reader_test PROPERTIES
  TIMEOUT 180
  LABELS screen-reader
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;QT_QPA_PLATFORM=xcb")
