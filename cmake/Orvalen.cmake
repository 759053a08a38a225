# Helpers shared by the folders' CMakeLists.


# orvalen_library(<name> [LINK libs...] [FOLDERS dirs...] [PCH])
# Builds every .cpp/.h below the calling folder (and below each of FOLDERS,
# given relative to it), except in sub-folders that are targets of their own,
# into the static library orvalen_<name>.
function(orvalen_library name)
  cmake_parse_arguments(ARG "PCH" "" "LINK;FOLDERS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(folder IN LISTS ARG_FOLDERS)
    get_filename_component(dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ABSOLUTE)
    list(APPEND patterns ${dir}/*.cpp ${dir}/*.h)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(n IN LISTS nested)
    get_filename_component(ndir ${n} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${ndir}/")
  endforeach()
  add_library(orvalen_${name} STATIC ${sources})
  target_include_directories(orvalen_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(orvalen_${name} PUBLIC ${ARG_LINK})
  if(ARG_PCH)
    target_precompile_headers(orvalen_${name} PRIVATE <QtCore/QString> <QtCore/QObject> <QtGui/QPainter> <QtWidgets/QWidget>)
  endif()
  set_property(GLOBAL APPEND PROPERTY ORVALEN_APP_LIBS orvalen_${name})
endfunction()

# orvalen_test(<name> [LINK libs...])
# One GoogleTest program of every .cpp in the calling folder, each case a CTest test.
function(orvalen_test name)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${sources})
  set_target_properties(test_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE orvalen_testsupport ${ARG_LINK})
  target_compile_definitions(test_${name} PRIVATE
    ORVALEN_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}" ORVALEN_BUNDLE_DIR="${ORVALEN_BUNDLE_DIR}")
  add_dependencies(test_${name} orvalen_bundle)
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# orvalen_bench(<name> [LINK libs...]): one Google Benchmark program.
function(orvalen_bench name)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  add_executable(bench_${name} ${ARG_UNPARSED_ARGUMENTS})
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(bench_${name} PRIVATE benchmark::benchmark ${ARG_LINK})
  add_dependencies(bench_${name} orvalen_bundle)
  add_dependencies(benchmarks bench_${name})
endfunction()

# orvalen_fuzzer(<name> source [LINK libs...]): one libFuzzer harness.
function(orvalen_fuzzer name)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  add_executable(fuzz_${name} ${ARG_UNPARSED_ARGUMENTS})
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_LINK})
  add_dependencies(fuzzers fuzz_${name})
endfunction()
