# vx_module_resources(TARGET <module> RC <script.rc> [DEPENDS ...] [INCLUDE_DIRS ...])
# Compiles a resource script with llvm-rc (UTF-8 source, no preprocessor) into a
# .res file and embeds it in the module as the section ".vxres", where the
# platform's resource functions find it. Files the script names are looked up
# beside the script and in INCLUDE_DIRS; DEPENDS lists them (or the targets that
# generate them) so that the module is rebuilt when they change.
find_program(VX_LLVM_RC NAMES llvm-rc llvm-rc-14 REQUIRED)
set(VX_EMBED_RES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_res.cmake CACHE INTERNAL "")

function(vx_module_resources)
  cmake_parse_arguments(R "" "TARGET;RC" "DEPENDS;INCLUDE_DIRS" ${ARGN})
  get_filename_component(rc ${R_RC} ABSOLUTE)
  set(res ${CMAKE_CURRENT_BINARY_DIR}/${R_TARGET}.res)
  set(embed ${CMAKE_CURRENT_BINARY_DIR}/${R_TARGET}_resources.cpp)
  set(includes)
  foreach(dir IN LISTS R_INCLUDE_DIRS)
    list(APPEND includes -I ${dir})
  endforeach()
  add_custom_command(OUTPUT ${res} ${embed}
    COMMAND ${VX_LLVM_RC} -no-preprocess -c 65001 ${includes} -fo ${res} -- ${rc}
    COMMAND ${CMAKE_COMMAND} -DRES=${res} -DOUT=${embed} -P ${VX_EMBED_RES_SCRIPT}
    DEPENDS ${rc} ${R_DEPENDS} ${VX_EMBED_RES_SCRIPT}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    COMMENT "Compiling resources of ${R_TARGET}"
    VERBATIM)
  target_sources(${R_TARGET} PRIVATE ${embed})
endfunction()

# vx_module_images(TARGET <module> RC <script.rc> TABLE <images.txt>)
# Like vx_module_resources, with the images of TABLE drawn by vx_imagegen at
# build time and their statements appended to the script.
function(vx_module_images)
  cmake_parse_arguments(I "" "TARGET;RC;TABLE" "" ${ARGN})
  get_filename_component(rc ${I_RC} ABSOLUTE)
  get_filename_component(table ${I_TABLE} ABSOLUTE)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${I_TARGET}_images)
  set(out ${dir}/${I_TARGET}.rc)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND vx_imagegen ${table} ${rc} ${out}
    DEPENDS vx_imagegen ${table} ${rc}
    COMMENT "Drawing the images of ${I_TARGET}"
    VERBATIM)
  vx_module_resources(TARGET ${I_TARGET} RC ${out} DEPENDS ${out})
endfunction()
