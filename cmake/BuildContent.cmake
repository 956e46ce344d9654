# Generates the game's content and packs it into the game folder. Run as a script:
#   cmake -DTOOLS_DIR=... -DWORK_DIR=... -DGAME_DIR=... -P BuildContent.cmake
# Pictures go to Data01.dat, sound effects to Data02.dat, music to Data03.dat; the stage
# maps lie loose beside the program, as the game reads them with plain file calls.

foreach(variable TOOLS_DIR WORK_DIR GAME_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "BuildContent.cmake needs -D${variable}=...")
  endif()
endforeach()

function(run_tool)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "content step failed (${result}): ${ARGN}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/generated ${WORK_DIR}/Data01 ${WORK_DIR}/Data02 ${WORK_DIR}/Data03 ${GAME_DIR})

run_tool(${TOOLS_DIR}/vortane_spritegen ${WORK_DIR}/generated)
run_tool(${TOOLS_DIR}/vortane_screengen ${WORK_DIR}/generated)
run_tool(${TOOLS_DIR}/vortane_mapgen ${WORK_DIR}/generated)
run_tool(${TOOLS_DIR}/vortane_soundgen ${WORK_DIR}/generated)

file(GLOB pictures ${WORK_DIR}/generated/*.bmp)
file(GLOB effects ${WORK_DIR}/generated/*.wav)
file(GLOB tracks ${WORK_DIR}/generated/*.mp3)
file(GLOB maps ${WORK_DIR}/generated/save_data0*.dat)
file(COPY ${pictures} DESTINATION ${WORK_DIR}/Data01)
file(COPY ${effects} DESTINATION ${WORK_DIR}/Data02)
file(COPY ${tracks} DESTINATION ${WORK_DIR}/Data03)
file(COPY ${maps} DESTINATION ${GAME_DIR})

foreach(archive Data01 Data02 Data03)
  run_tool(${TOOLS_DIR}/vortane_pack pack ${WORK_DIR}/${archive} ${GAME_DIR}/${archive}.dat)
endforeach()
