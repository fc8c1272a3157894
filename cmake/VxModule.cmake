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
  target_link_options(${M_NAME} PRIVATE -Wl,-Bsymbolic -Wl,--no-undefined)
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
