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

# vx_driver_sources(<out> AREAS|TOP)
# How a source of the driver enters the build: by this glob, so that a new
# source, a new area or a new folder inside an area is a new file or folder
# and no edit of a CMakeLists.txt.
# AREAS: the C++ sources of every folder under the current one, at any depth
# (its areas and their sub-folders), but those under include/; TOP: those at
# the top of the current folder (a module's entry point and exports, or all
# of a module that has no areas). A module that names some of its top
# sources by hand says what a new one needs in its CMakeLists.txt
# (driver/dproc, driver/ljpeg).
function(vx_driver_sources OUT WHICH)
  set(top ${CMAKE_CURRENT_SOURCE_DIR})
  if(WHICH STREQUAL "AREAS")
    file(GLOB_RECURSE found RELATIVE ${top} CONFIGURE_DEPENDS ${top}/*.cpp)
    list(FILTER found INCLUDE REGEX "/")
    list(FILTER found EXCLUDE REGEX "^include/")
  elseif(WHICH STREQUAL "TOP")
    file(GLOB found RELATIVE ${top} CONFIGURE_DEPENDS ${top}/*.cpp)
  else()
    message(FATAL_ERROR "vx_driver_sources: AREAS or TOP, not ${WHICH}")
  endif()
  list(SORT found)
  list(TRANSFORM found PREPEND ${top}/)
  set(${OUT} ${found} PARENT_SCOPE)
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
  vx_driver_pch(${M_NAME})
  vx_dist_target(${M_NAME})
endfunction()

# vx_dist_target(<target>)
# Marks a target that writes into the driver directory (VX_DIST_DIR): the
# target vx_dist, which the top CMakeLists.txt makes after every folder, builds
# them all, so the driver directory builds without the tests and the include
# checks (scripts/demo).
function(vx_dist_target TARGET)
  set_property(GLOBAL APPEND PROPERTY VX_DIST_TARGETS ${TARGET})
endfunction()

# vx_driver_pch(<target>)
# Compiles the target's sources with the precompiled header of driver code
# (vx_driver_pch): the platform's headers and the common standard headers,
# which were most of a driver source's compile. Driver code is built with
# hidden symbols and position-independent, so the header's owner is too.
function(vx_driver_pch TARGET)
  if(NOT TARGET vx_driver_pch)
    set(source ${CMAKE_BINARY_DIR}/vx_driver_pch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The owner of driver code's precompiled header.\n")
    add_library(vx_driver_pch STATIC ${source})
    set_target_properties(vx_driver_pch PROPERTIES
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_link_libraries(vx_driver_pch PRIVATE platform)
    target_precompile_headers(vx_driver_pch PRIVATE
      <plat/win.h> <algorithm> <cstdint> <cstring> <memory> <string> <vector>)
  endif()
  target_precompile_headers(${TARGET} REUSE_FROM vx_driver_pch)
  vx_include_check(${TARGET})
endfunction()

# vx_include_check(<target>)
# The precompiled header brings the common standard headers into every
# source of the target, so a source that forgets an include of its own still
# compiles there and fails where it is compiled alone (the fuzz targets).
# Each C++ source of the target is therefore also checked alone: compiled for
# its syntax with the target's include folders and definitions and without
# the precompiled header. The checks are part of the build (vx_include_check,
# option VX_INCLUDE_CHECK) and run again only for a source whose own text or
# headers changed.
function(vx_include_check TARGET)
  if(NOT VX_INCLUDE_CHECK)
    return()
  endif()
  if(NOT TARGET vx_include_check)
    add_custom_target(vx_include_check ALL)
  endif()
  get_target_property(sources ${TARGET} SOURCES)
  get_target_property(source_dir ${TARGET} SOURCE_DIR)
  set(includes "$<TARGET_PROPERTY:${TARGET},INCLUDE_DIRECTORIES>")
  set(defines "$<TARGET_PROPERTY:${TARGET},COMPILE_DEFINITIONS>")
  set(stamps)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
    file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${path})
    set(stamp ${CMAKE_BINARY_DIR}/include_check/${name}.ok)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
              "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
              "$<$<BOOL:${defines}>:-D$<JOIN:${defines},;-D>>"
              -MD -MF ${stamp}.d -MT ${stamp} ${path}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${path}
      DEPFILE ${stamp}.d
      COMMENT "Checking ${name} compiles alone"
      COMMAND_EXPAND_LISTS VERBATIM)
    list(APPEND stamps ${stamp})
  endforeach()
  add_custom_target(${TARGET}_include_check DEPENDS ${stamps})
  add_dependencies(${TARGET}_include_check ${TARGET})
  add_dependencies(vx_include_check ${TARGET}_include_check)
endfunction()

# vx_test(NAME <name> SOURCES ... [LIBS ...])
# A GoogleTest program registered with CTest. It is compiled with the test
# programs' precompiled header (vx_test_pch).
function(vx_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  vx_test_settings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${T_NAME})
endfunction()

# vx_gcc_false_warnings(<warning>... SOURCES <source>...)
# Turns the named warnings (without -W) off for the named sources alone, and
# only under GCC: GCC 12 at -O3 reports out-of-bounds copies and overlaps
# inside the standard library's inlined std::string and std::vector code that
# no path of the source reaches (GCC bugs 105329, 105651 and their family),
# and -Werror makes them errors. Called beside where the source is compiled;
# a function of a header that many sources include stands between the
# marks of tests/support/gcc_false_warnings.h instead.
function(vx_gcc_false_warnings)
  cmake_parse_arguments(W "" "" "SOURCES" ${ARGN})
  list(TRANSFORM W_UNPARSED_ARGUMENTS REPLACE "^(.+)$" "$<$<CXX_COMPILER_ID:GNU>:-Wno-\\1>")
  set_property(SOURCE ${W_SOURCES} APPEND PROPERTY COMPILE_OPTIONS ${W_UNPARSED_ARGUMENTS})
endfunction()

# What every test program is compiled and linked with.
function(vx_test_settings TARGET)
  target_link_libraries(${TARGET} PRIVATE platform GTest::gtest GTest::gtest_main)
  target_include_directories(${TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_definitions(${TARGET} PRIVATE
    VX_DIST_DIR="${VX_DIST_DIR}" VX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VX_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(NOT TARGET vx_test_pch)
    vx_test_pch_owner()
  endif()
  target_precompile_headers(${TARGET} REUSE_FROM vx_test_pch)
endfunction()

# The precompiled header every test program reuses: GoogleTest, the
# platform's headers and the standard headers most tests include. Parsing
# them was a large share of each test source's compile. Its owner is an empty
# program compiled as a test program is, since a precompiled header serves
# only compiles with the same code-generation flags.
function(vx_test_pch_owner)
  set(source ${CMAKE_BINARY_DIR}/vx_test_pch.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The owner of the test programs' precompiled header.\n")
  add_executable(vx_test_pch ${source})
  target_link_libraries(vx_test_pch PRIVATE platform GTest::gtest GTest::gtest_main)
  target_include_directories(vx_test_pch PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_precompile_headers(vx_test_pch PRIVATE
    <gtest/gtest.h> <plat/win.h>
    <algorithm> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
    <functional> <memory> <string> <vector>)
endfunction()

# vx_fuzz_target(NAME <name> SOURCES ... [CORPUS <folder>])
# A fuzz target: in the fuzz configuration (VX_FUZZ, clang) a libFuzzer
# program with its sources compiled in (-fsanitize=fuzzer, so they are
# instrumented), otherwise the small replay main (vx_fuzz_replay, defined in
# tests/support/CMakeLists.txt from tests/shared/vpd/fuzz/replay_main.cpp), where a
# source a driver library compiles already is not compiled again: the target
# links that library instead. Either way CTest replays the committed corpus
# (<name>_replay): CORPUS, or the corpus folder beside the target's folder.
function(vx_fuzz_target)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES" ${ARGN})
  if(NOT F_CORPUS)
    set(F_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/../corpus)
  endif()
  if(VX_FUZZ)
    add_executable(${F_NAME} ${F_SOURCES})
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    if(NOT TARGET fuzz_targets)
      add_custom_target(fuzz_targets)
    endif()
    add_dependencies(fuzz_targets ${F_NAME})
  else()
    vx_split_library_sources(own libs ${F_SOURCES})
    add_executable(${F_NAME} ${own})
    target_link_libraries(${F_NAME} PRIVATE vx_fuzz_replay ${libs})
  endif()
  target_include_directories(${F_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  add_test(NAME ${F_NAME}_replay COMMAND ${F_NAME} -runs=0 ${F_CORPUS})
endfunction()

# The static libraries defined under driver/, found by walking its folders.
function(vx_driver_libraries OUT)
  set(found)
  set(dirs ${CMAKE_SOURCE_DIR}/driver)
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        list(APPEND found ${target})
      endif()
    endforeach()
  endwhile()
  set(${OUT} ${found} PARENT_SCOPE)
endfunction()

# vx_split_library_sources(<own> <libs> SOURCES...)
# Splits SOURCES into those no driver library compiles (<own>) and the
# libraries that compile the others (<libs>).
function(vx_split_library_sources OWN LIBS)
  vx_driver_libraries(libraries)
  set(own ${ARGN})
  set(used)
  foreach(library IN LISTS libraries)
    get_target_property(library_sources ${library} SOURCES)
    get_target_property(library_dir ${library} SOURCE_DIR)
    foreach(source IN LISTS library_sources)
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${library_dir})
      foreach(candidate IN LISTS own)
        get_filename_component(path ${candidate} ABSOLUTE)
        if(path STREQUAL source)
          list(REMOVE_ITEM own ${candidate})
          list(APPEND used ${library})
        endif()
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES used)
  set(${OWN} ${own} PARENT_SCOPE)
  set(${LIBS} ${used} PARENT_SCOPE)
endfunction()
