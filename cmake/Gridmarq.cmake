include(GoogleTest)
find_package(GTest REQUIRED)

# Workbooks made by others, beside the project's checkout.
set(GRIDMARQ_CORPUS_DIR "${CMAKE_SOURCE_DIR}/../shared/corpus" CACHE PATH "Shared workbook corpus")

# gridmarq_library(name SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
function(gridmarq_library name)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_PUBLIC_DEPS} PRIVATE ${L_DEPS})
endfunction()

# gridmarq_test(name LABEL area SOURCES ... [LIBS ...])
# Every test case is registered with CTest under the area's label.
function(gridmarq_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    message(FATAL_ERROR "gridmarq_test(${name}) needs a LABEL")
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    GRIDMARQ_CORPUS_DIR="${GRIDMARQ_CORPUS_DIR}"
    GRIDMARQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    GRIDMARQ_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} PROPERTIES LABELS ${T_LABEL} DISCOVERY_TIMEOUT 120)
endfunction()
