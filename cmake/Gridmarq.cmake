include(GoogleTest)
find_package(GTest REQUIRED)

# Workbooks made by others, beside the project's checkout.
set(GRIDMARQ_CORPUS_DIR "${CMAKE_SOURCE_DIR}/../shared/corpus" CACHE PATH "Shared workbook corpus")

# gridmarq_library(name [DEPS ...] [PUBLIC_DEPS ...])
# One static library of every .cpp file in the calling folder; no target while it holds none.
function(gridmarq_library name)
  cmake_parse_arguments(L "" "" "DEPS;PUBLIC_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_PUBLIC_DEPS} ${L_DEPS})
endfunction()

# gridmarq_shared_library(name PARTS ... [LIBS ...] [VERSION_SCRIPT file])
# One shared object of whole static libraries: every object of the parts is kept, so a consumer
# links the shared object alone and sees the parts' headers. A version script limits what it
# exports.
function(gridmarq_shared_library name)
  cmake_parse_arguments(S "" "VERSION_SCRIPT" "PARTS;LIBS" ${ARGN})
  set(objects)
  foreach(part IN LISTS S_PARTS)
    list(APPEND objects $<TARGET_OBJECTS:${part}>)
  endforeach()
  add_library(${name} SHARED ${objects})
  # The parts bring their own dependencies (their archives add nothing past the objects); a
  # consumer takes only their headers.
  target_link_libraries(${name} PRIVATE ${S_PARTS} PUBLIC ${S_LIBS})
  foreach(part IN LISTS S_PARTS)
    target_include_directories(${name} PUBLIC
                               $<TARGET_PROPERTY:${part},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  if(S_VERSION_SCRIPT)
    target_link_options(${name} PRIVATE -Wl,--version-script=${S_VERSION_SCRIPT})
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${S_VERSION_SCRIPT})
  endif()
endfunction()

# gridmarq_test(name LABEL area [LIBS ...])
# One test program of every .cpp file in the calling folder; each case is registered with
# CTest under the area's label.
function(gridmarq_test name)
  cmake_parse_arguments(T "" "LABEL" "LIBS" ${ARGN})
  if(NOT T_LABEL)
    message(FATAL_ERROR "gridmarq_test(${name}) needs a LABEL")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  if(TARGET gridmarq_test_support)
    target_link_libraries(${name} PRIVATE gridmarq_test_support)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    GRIDMARQ_CORPUS_DIR="${GRIDMARQ_CORPUS_DIR}"
    GRIDMARQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    GRIDMARQ_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # Parameter values stay out of test names: some print as raw bytes with addresses.
  gtest_discover_tests(${name} NO_PRETTY_VALUES PROPERTIES LABELS ${T_LABEL} DISCOVERY_TIMEOUT 120)
endfunction()

# gridmarq_bench(name SOURCE file.cpp LIBS ...): one Google Benchmark program; skipped while the
# source is not there yet.
function(gridmarq_bench name)
  cmake_parse_arguments(B "" "SOURCE" "LIBS" ${ARGN})
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${B_SOURCE})
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCE})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark_main)
endfunction()
