# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 The Velmor developers
# velmor_add_xvfb_test(NAME name TIMEOUT seconds [ENVIRONMENT var=value ...]
#                      COMMAND program args...)
# A desktop test on an X server of its own (xvfb-run), driven by real input
# (xdotool); without either it is reported as skipped (exit status 77). The
# tests share one lock, as xvfb-run's displays and a window manager's do not
# mix well.
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)

function(velmor_add_xvfb_test)
  cmake_parse_arguments(ARG "" "NAME;TIMEOUT" "ENVIRONMENT;COMMAND" ${ARGN})
  if(XVFB_RUN AND XDOTOOL)
    add_test(NAME ${ARG_NAME} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24 -noreset" ${ARG_COMMAND})
  else()
    add_test(NAME ${ARG_NAME} COMMAND sh -c "echo 'skipped: xvfb-run or xdotool is not installed'; exit 77")
  endif()
  set_tests_properties(${ARG_NAME} PROPERTIES
    LABELS desktop TIMEOUT ${ARG_TIMEOUT} SKIP_RETURN_CODE 77 RESOURCE_LOCK xvfb-run)
  if(ARG_ENVIRONMENT)
    set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
endfunction()
