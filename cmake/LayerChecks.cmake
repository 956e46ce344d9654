# Keeps the layers apart by construction. For each layer library:
#  - every `#include "FOLDER/..."` in the layer's folders must name a folder the layer may
#    use, checked whenever one of its files changes;
#  - a program made of the whole layer and only the libraries under it must link, so code
#    that calls up into a higher layer fails the build even without a wrong include.
function(vortane_check_layer layer)
  cmake_parse_arguments(CHECK "" "" "FOLDERS;MAY_USE" ${ARGN})
  set(sources)
  foreach(folder ${CHECK_FOLDERS})
    file(GLOB folder_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    list(APPEND sources ${folder_files})
  endforeach()
  # Lists travel to the script joined by "|": a ";" would end the shell command.
  string(REPLACE ";" "|" source_list "${sources}")
  string(REPLACE ";" "|" allowed_list "${CHECK_MAY_USE}")
  set(stamp ${CMAKE_BINARY_DIR}/layer-checks/${layer}.includes-checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${layer} -DMAY_USE=${allowed_list} -DSOURCES=${source_list}
            -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    COMMENT "Checking the includes of ${layer}"
    VERBATIM)
  add_custom_target(${layer}_includes ALL DEPENDS ${stamp})

  add_executable(${layer}_link_check ${CMAKE_SOURCE_DIR}/cmake/layer_link_check.cpp)
  target_link_libraries(${layer}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
  set_target_properties(${layer}_link_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layer-checks)
  add_dependencies(${layer}_link_check ${layer}_includes)
endfunction()
