# The colour scale, the program window's qubit panel and the legend window
# Colors: plain widgets, no OpenGL.
set(CMAKE_AUTOMOC ON)
add_library(tarsel_display_panel STATIC
  ${CMAKE_CURRENT_LIST_DIR}/colors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qubit_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qubit_panel_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qubit_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/value_color.cpp)
target_include_directories(tarsel_display_panel PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(tarsel_display_panel PUBLIC tarsel_platform Qt6::Widgets Qt6::Gui)

foreach(test_name value_color_test qubit_panel_test colors_test)
  tarsel_add_gtest(fe_display_${test_name}
                   SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/${test_name}.cpp ${FE_TEST_MAIN}
                   LIBS tarsel_display_panel tarsel_fe_testing Qt6::Test)
endforeach()
