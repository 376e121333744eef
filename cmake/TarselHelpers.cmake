# tarsel_add_gtest(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>]
#                  [ENVIRONMENT_MODIFICATION <VAR=op:value>])
# One GoogleTest executable, each of its tests registered with CTest. Every
# test finds the built deliverables through TARSEL_BIN_DIR; the modification
# (CTest's form: set:, unset:, ...) makes a machine condition the test runs
# under. One only: the test discovery splits every list it is handed into
# separate properties.
function(tarsel_add_gtest name)
  cmake_parse_arguments(T "" "ENVIRONMENT_MODIFICATION" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set(properties ENVIRONMENT "TARSEL_BIN_DIR=${TARSEL_BIN_DIR}")
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  # A test in a real window needs the display's keyboard focus and pointer:
  # two such tests at once (ctest -j) would take them from each other.
  if("gui" IN_LIST T_LABELS)
    list(APPEND properties RESOURCE_LOCK display)
  endif()
  if(T_ENVIRONMENT_MODIFICATION)
    list(APPEND properties ENVIRONMENT_MODIFICATION "${T_ENVIRONMENT_MODIFICATION}")
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# tarsel_add_fuzzer(<name> SOURCES <files...> LIBS <targets...>)
# A libFuzzer target, built only with TARSEL_FUZZ, placed in <build>/fuzz.
function(tarsel_add_fuzzer name)
  if(NOT TARSEL_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzzers ${name})
endfunction()
