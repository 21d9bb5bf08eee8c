# The picture-save dialog, the chart export, and an independent reader of
# the saved file.
add_executable(save_dialog_test ${CMAKE_CURRENT_LIST_DIR}/save_dialog_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gtest_qt_main.cpp)
target_link_libraries(save_dialog_test PRIVATE rownania_save_dialog rownania_wmf Qt6::Test GTest::gtest)
# The metafile preview through the program the window starts.
target_compile_definitions(save_dialog_test PRIVATE ROWNANIA_WMF_PREVIEW="$<TARGET_FILE:rownania-wmf-preview>")
add_dependencies(save_dialog_test rownania-wmf-preview)
gtest_discover_tests(save_dialog_test PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

if(TARGET rownania_chart_export)
  add_library(rownania_sample_chart STATIC ${CMAKE_CURRENT_LIST_DIR}/sample_chart.cpp)
  target_include_directories(rownania_sample_chart PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(rownania_sample_chart PUBLIC Qt6::Charts Qt6::Widgets)

  add_executable(chart_export_test ${CMAKE_CURRENT_LIST_DIR}/chart_export_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gtest_qt_main.cpp)
  target_link_libraries(chart_export_test PRIVATE rownania_chart_export rownania_sample_chart
    rownania_wmf_reader GTest::gtest)
  gtest_discover_tests(chart_export_test PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

  add_executable(metafile_sample ${CMAKE_CURRENT_LIST_DIR}/metafile_sample.cpp)
  target_link_libraries(metafile_sample PRIVATE rownania_chart_export rownania_sample_chart)

  find_program(WMF2SVG wmf2svg)
  if(WMF2SVG)
    add_test(NAME metafile_wmf2svg
      COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/metafile_wmf2svg.sh $<TARGET_FILE:metafile_sample> ${WMF2SVG})
    set_tests_properties(metafile_wmf2svg PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endif()

  # The saved chart as the readers people use draw it: LibreOffice and
  # ImageMagick. `make test-readers` installs them and runs these; CTest
  # alone skips a reader that is missing.
  add_executable(reader_picture_check ${CMAKE_CURRENT_LIST_DIR}/reader_picture_check.cpp)
  target_link_libraries(reader_picture_check PRIVATE Qt6::Gui)
  foreach(reader libreoffice imagemagick)
    add_test(NAME metafile_reader_${reader}
      COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/metafile_readers.sh ${reader}
        $<TARGET_FILE:metafile_sample> $<TARGET_FILE:reader_picture_check>)
    set_tests_properties(metafile_reader_${reader} PROPERTIES
      ENVIRONMENT QT_QPA_PLATFORM=offscreen SKIP_RETURN_CODE 77 LABELS readers TIMEOUT 300)
  endforeach()
endif()

add_executable(axis_step_test axis_step_test.cpp)
target_link_libraries(axis_step_test PRIVATE rownania_solve GTest::gtest_main)
gtest_discover_tests(axis_step_test)
