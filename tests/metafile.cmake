# The chart export: the metafile writer, the save dialog, the export itself,
# and an independent reader of the saved file.
add_library(rownania_metafile_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/metafile_support.cpp)
target_include_directories(rownania_metafile_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(rownania_metafile_test_support PUBLIC Qt6::Charts Qt6::Widgets)

add_executable(metafile_test ${CMAKE_CURRENT_LIST_DIR}/metafile_test.cpp ${CMAKE_CURRENT_LIST_DIR}/gtest_qt_main.cpp)
target_link_libraries(metafile_test PRIVATE rownania_metafile rownania_metafile_test_support
  Qt6::Test GTest::gtest)
gtest_discover_tests(metafile_test PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

if(TARGET rownania_chart_export)
  add_executable(chart_export_test ${CMAKE_CURRENT_LIST_DIR}/chart_export_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gtest_qt_main.cpp)
  target_link_libraries(chart_export_test PRIVATE rownania_chart_export rownania_metafile_test_support
    GTest::gtest)
  gtest_discover_tests(chart_export_test PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

  add_executable(metafile_sample ${CMAKE_CURRENT_LIST_DIR}/metafile_sample.cpp)
  target_link_libraries(metafile_sample PRIVATE rownania_chart_export rownania_metafile_test_support)

  find_program(WMF2SVG wmf2svg)
  if(WMF2SVG)
    add_test(NAME metafile_wmf2svg
      COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/metafile_wmf2svg.sh $<TARGET_FILE:metafile_sample> ${WMF2SVG})
    set_tests_properties(metafile_wmf2svg PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endif()
endif()
