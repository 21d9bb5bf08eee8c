# The plot in every format, the chart's context menu, and the companion
# program's plot checked by independent readers.
if(TARGET rownania_plot_export)
  add_executable(plot_export_test ${CMAKE_CURRENT_LIST_DIR}/plot_export_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gtest_qt_main.cpp)
  target_link_libraries(plot_export_test PRIVATE rownania_plot_export rownania_wmf_reader GTest::gtest)
  target_compile_definitions(plot_export_test PRIVATE ROWNANIA_CLI="$<TARGET_FILE:rownania-cli>")
  add_dependencies(plot_export_test rownania-cli rownania-plot)
  gtest_discover_tests(plot_export_test PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

  add_test(NAME plot_readers
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/plot_readers.sh $<TARGET_FILE:rownania-cli>)
endif()

# rownania-cli --report: the handout read by poppler.
if(TARGET rownania-plot)
  add_test(NAME report_readers
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/report_readers.sh $<TARGET_FILE:rownania-cli>)
endif()
