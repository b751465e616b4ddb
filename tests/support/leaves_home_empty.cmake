# Runs a test program with HOME at a fresh empty folder and the XDG data,
# config, cache and state folders unset, so that they fall back to it, and
# fails if the run left anything there: tests write in folders of their own,
# never in the user's home or data folder.
#   cmake -DPROGRAM=... -DHOME_FOLDER=... -P leaves_home_empty.cmake
file(REMOVE_RECURSE "${HOME_FOLDER}")
file(MAKE_DIRECTORY "${HOME_FOLDER}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME --unset=XDG_CONFIG_HOME --unset=XDG_CACHE_HOME
          --unset=XDG_STATE_HOME "HOME=${HOME_FOLDER}" "${PROGRAM}" --gtest_brief=1
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed (${result}) with its home at ${HOME_FOLDER}")
endif()
file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE "${HOME_FOLDER}" "${HOME_FOLDER}/*" "${HOME_FOLDER}/.*")
if(left)
  list(JOIN left "\n  " shown)
  message(FATAL_ERROR "${PROGRAM} wrote into its home ${HOME_FOLDER}:\n  ${shown}")
endif()
file(REMOVE_RECURSE "${HOME_FOLDER}")
