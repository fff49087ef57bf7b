# Runs terraguard in a window on a virtual X display for one second of play and checks it
# ended cleanly with a screenshot and the background save in its log.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(ENV{SDL_VIDEODRIVER} x11)
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/config)
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x1024x24" ${TERRAGUARD} --seconds 1 --screenshot ${WORK_DIR}/window.png
          --data-dir ${WORK_DIR}/data
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 100)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "terraguard in a window exited with ${rc}\n${out}\n${err}")
endif()
if(NOT EXISTS ${WORK_DIR}/window.png)
  message(FATAL_ERROR "no screenshot was written\n${err}")
endif()
file(READ ${WORK_DIR}/data/terraguard.log log)
if(NOT log MATCHES "entering the background")
  message(FATAL_ERROR "the background hook did not run\n${log}")
endif()
