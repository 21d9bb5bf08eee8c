# The save dialog's metafile preview: a program of its own, so that libwmf
# runs under limits and never inside the window. Installed beside
# rownania-plot, and found the same way.
add_executable(rownania-wmf-preview ${CMAKE_CURRENT_LIST_DIR}/wmf_preview_main.cpp)
target_link_libraries(rownania-wmf-preview PRIVATE rownania_metafile_render rownania_safe_file)
install(TARGETS rownania-wmf-preview RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/rownania)
