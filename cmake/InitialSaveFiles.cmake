# Puts empty settings and ranking files into the game folder, so both persist from the
# first run (the game only ever updates them in place). A player's files are never touched.
#   cmake -DGAME_DIR=... -P InitialSaveFiles.cmake

function(create_zero_file path size)
  if(EXISTS ${path})
    return()
  endif()
  execute_process(COMMAND head -c ${size} /dev/zero OUTPUT_FILE ${path} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "could not create ${path}")
  endif()
endfunction()

file(MAKE_DIRECTORY ${GAME_DIR})
create_zero_file(${GAME_DIR}/save_data.dat 106)
create_zero_file(${GAME_DIR}/save_data99.dat 1254)
