# The plot of `rownania-cli --plot`: a second program, so that the companion
# program itself links no Qt. rownania-cli looks for it beside its own file
# first (the build folder), then in the libexec folder seen from its own bin
# folder (an installed tree, wherever it was unpacked), then in the libexec
# folder of the configured prefix.
include(GNUInstallDirs)
set(ROWNANIA_PLOT_DIR ${CMAKE_INSTALL_LIBEXECDIR}/rownania)
file(RELATIVE_PATH ROWNANIA_PLOT_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/rownania)

add_library(rownania_plot_process STATIC
  ${CMAKE_CURRENT_LIST_DIR}/plot_process.h
  ${CMAKE_CURRENT_LIST_DIR}/plot_process.cpp
)
target_include_directories(rownania_plot_process PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_definitions(rownania_plot_process PRIVATE
  ROWNANIA_PLOT_PROGRAM="${CMAKE_INSTALL_FULL_LIBEXECDIR}/rownania/rownania-plot"
  ROWNANIA_PLOT_FROM_BIN="${ROWNANIA_PLOT_FROM_BIN}/rownania-plot")
target_link_libraries(rownania-cli PRIVATE rownania_plot_process)
install(TARGETS rownania-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(ROWNANIA_WITH_QT)
  add_executable(rownania-plot ${CMAKE_CURRENT_LIST_DIR}/plot_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/report_drawing.h ${CMAKE_CURRENT_LIST_DIR}/report_drawing.cpp)
  target_link_libraries(rownania-plot PRIVATE rownania_chart_picture rownania_function_chart rownania_plot_process
    rownania_iterations rownania_expr)
  add_dependencies(rownania-cli rownania-plot)
  install(TARGETS rownania-plot RUNTIME DESTINATION ${ROWNANIA_PLOT_DIR})
endif()
