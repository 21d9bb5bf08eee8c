# The plot of `rownania-cli --plot`: a second program, so that the companion
# program itself links no Qt. rownania-cli finds it as every helper is found
# (platform/helper_program.h): beside its own file (the build folder), in
# libexec/rownania seen from its own bin folder (an installed tree, wherever
# it was unpacked), or in the configured prefix's.
include(GNUInstallDirs)
set(ROWNANIA_PLOT_DIR ${CMAKE_INSTALL_LIBEXECDIR}/rownania)

add_library(rownania_plot_process STATIC
  ${CMAKE_CURRENT_LIST_DIR}/plot_process.h
  ${CMAKE_CURRENT_LIST_DIR}/plot_process.cpp
)
target_include_directories(rownania_plot_process PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rownania_plot_process PRIVATE rownania_helper_program rownania_out_of_memory
  rownania_system_reason)
target_link_libraries(rownania-cli PRIVATE rownania_plot_process)
install(TARGETS rownania-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(ROWNANIA_WITH_QT)
  add_executable(rownania-plot ${CMAKE_CURRENT_LIST_DIR}/plot_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/report_drawing.h ${CMAKE_CURRENT_LIST_DIR}/report_drawing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/comparison_report_drawing.h ${CMAKE_CURRENT_LIST_DIR}/comparison_report_drawing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/saved_file_text.h ${CMAKE_CURRENT_LIST_DIR}/saved_file_text.cpp)
  target_link_libraries(rownania-plot PRIVATE rownania_chart_picture rownania_function_chart rownania_plot_process
    rownania_iterations rownania_compare_window rownania_comparison rownania_expr rownania_safe_file rownania_out_of_memory)
  add_dependencies(rownania-cli rownania-plot)
  install(TARGETS rownania-plot RUNTIME DESTINATION ${ROWNANIA_PLOT_DIR})
endif()
