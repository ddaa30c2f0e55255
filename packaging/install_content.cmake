# Run by `cmake --install`: copies the staged content (every file the build
# listed in stage.files except the programs, which install() places) into
# the shared data folder, keeping its folder layout.
#   STAGE_DIR, STAGE_LIST, PROGRAMS (a list), CONTENT_DIR (below the prefix)
cmake_policy(VERSION 3.25)
file(STRINGS "${STAGE_LIST}" staged)
foreach(file IN LISTS staged)
  if(file IN_LIST PROGRAMS)
    continue()
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${CONTENT_DIR}/${folder}"
       TYPE FILE FILES "${STAGE_DIR}/${file}")
endforeach()
