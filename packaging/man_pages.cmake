# The manual pages, their method lists written from the method table at
# build time (man_method_lists.h): build/man/<page>.1 and
# build/man/pl/<page>.1, which the package installs and the tests read.
add_library(rownania_man_method_lists STATIC ${CMAKE_CURRENT_LIST_DIR}/man_method_lists.cpp)
target_include_directories(rownania_man_method_lists PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rownania_man_method_lists PUBLIC rownania_core)

add_executable(rownania-man-page ${CMAKE_CURRENT_LIST_DIR}/man_page_main.cpp)
target_link_libraries(rownania-man-page PRIVATE rownania_man_method_lists)

set(ROWNANIA_MAN_DIR ${PROJECT_BINARY_DIR}/man)
set(man_pages)
foreach(page rownania.1 rownania-cli.1 pl/rownania.1 pl/rownania-cli.1)
  set(output ${ROWNANIA_MAN_DIR}/${page})
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND rownania-man-page ${CMAKE_CURRENT_LIST_DIR}/man/${page} ${output}
    DEPENDS rownania-man-page ${CMAKE_CURRENT_LIST_DIR}/man/${page}
    VERBATIM)
  list(APPEND man_pages ${output})
endforeach()
add_custom_target(rownania_man_pages ALL DEPENDS ${man_pages})
