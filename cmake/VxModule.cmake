# Helpers shared by the folders of the build.

# Adds every sub-folder of the current folder that holds a CMakeLists.txt, in
# name order, so that a new area or suite is one new folder and no edit here.
function(vx_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT children)
  foreach(child IN LISTS children)
    get_filename_component(dir ${child} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# vx_module_link_options(<target>)
# How every shared module is linked: it binds its own symbols first
# (-Bsymbolic) and everything it uses must be defined by what it links
# (--no-undefined). Clang's sanitizer runtime is linked into the program and
# not into a shared library the module could name, so with clang and the
# sanitizers the second check is left to the gcc build.
function(vx_module_link_options target)
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic)
  if(NOT (VX_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# vx_module(NAME <VORMEX_X> SOURCES ... [LIBS ...])
# A driver module: a shared library named as the system names it (no prefix,
# suffix .DLL) in the driver directory. Symbols are hidden unless exported with
# VX_EXPORT, and the module binds its own symbols first, so two modules in one
# process never see each other's internals.
function(vx_module)
  cmake_parse_arguments(M "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${M_NAME} SHARED ${M_SOURCES})
  set_target_properties(${M_NAME} PROPERTIES
    PREFIX "" SUFFIX ".DLL" OUTPUT_NAME ${M_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${VX_DIST_DIR}
    CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  vx_module_link_options(${M_NAME})
  target_link_libraries(${M_NAME} PRIVATE platform ${M_LIBS})
endfunction()

# vx_test(NAME <name> SOURCES ... [LIBS ...])
# A GoogleTest program registered with CTest.
function(vx_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE platform GTest::gtest GTest::gtest_main ${T_LIBS})
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_definitions(${T_NAME} PRIVATE
    VX_DIST_DIR="${VX_DIST_DIR}" VX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VX_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${T_NAME})
endfunction()

# vx_fuzz_target(NAME <name> SOURCES ... [CORPUS <folder>])
# A fuzz target whose sources are compiled into it: in the fuzz configuration
# (VX_FUZZ, clang) a libFuzzer program (-fsanitize=fuzzer, so the sources are
# instrumented), otherwise the small replay main of tests/shared/vpd/fuzz.
# Either way CTest replays the committed corpus (<name>_replay): CORPUS, or
# the corpus folder beside the target's folder.
function(vx_fuzz_target)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES" ${ARGN})
  if(NOT F_CORPUS)
    set(F_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/../corpus)
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  if(VX_FUZZ)
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${F_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/shared/vpd/fuzz/replay_main.cpp)
  endif()
  add_test(NAME ${F_NAME}_replay COMMAND ${F_NAME} -runs=0 ${F_CORPUS})
endfunction()
