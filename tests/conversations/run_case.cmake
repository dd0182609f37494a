# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 The Velmor developers
# Runs one conversation case through velmor-console and compares what came out.
#
#   cmake -DCONSOLE=<velmor-console> -DCASE=<case folder> -DWORK=<scratch folder> -P run_case.cmake
#
# The case's knowledge (dict.ai, generate.ai, imiona.ai) is copied into
# WORK/kb; `in` is typed line by line with every draw taken from `draws`
# (and the options in `args`, one a line, if the case has that file). Then
# standard output must equal `out`, the agent log `agent-log`, standard error
# `err` (empty when the case has none), and every file under `expected/` the
# file of that name left in the knowledge folder.
foreach(var CONSOLE CASE WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_case.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/kb")
foreach(name dict.ai generate.ai imiona.ai)
  if(NOT EXISTS "${CASE}/${name}")
    message(FATAL_ERROR "${CASE}: ${name} is missing")
  endif()
  file(COPY "${CASE}/${name}" DESTINATION "${WORK}/kb")
endforeach()
foreach(name in draws out agent-log)
  if(NOT EXISTS "${CASE}/${name}")
    message(FATAL_ERROR "${CASE}: ${name} is missing")
  endif()
endforeach()

set(extra)
if(EXISTS "${CASE}/args")
  file(STRINGS "${CASE}/args" extra)
endif()

# --no-journal: what is learned reaches the files only at the close, so the
# saved files are the whole story of the run.
execute_process(
  COMMAND "${CONSOLE}" --data-dir kb --draws "${CASE}/draws" --agent-log agent-log --no-wait --no-journal ${extra}
  WORKING_DIRECTORY "${WORK}"
  INPUT_FILE "${CASE}/in"
  OUTPUT_FILE "${WORK}/out"
  ERROR_FILE "${WORK}/err"
  RESULT_VARIABLE status)

if(NOT status EQUAL 0)
  message(SEND_ERROR "velmor-console ended with ${status}")
endif()

# Byte for byte; on a difference diff shows where.
function(expect_same expected actual what)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${expected}" "${actual}" RESULT_VARIABLE differ)
  if(differ)
    execute_process(COMMAND diff -u --text "${expected}" "${actual}" OUTPUT_VARIABLE shown ERROR_QUIET)
    message(SEND_ERROR "${what} differs from ${expected}:\n${shown}")
  endif()
endfunction()

expect_same("${CASE}/out" "${WORK}/out" "standard output")
expect_same("${CASE}/agent-log" "${WORK}/agent-log" "the agent log")
if(EXISTS "${CASE}/err")
  expect_same("${CASE}/err" "${WORK}/err" "standard error")
else()
  file(WRITE "${WORK}/no-err" "")
  expect_same("${WORK}/no-err" "${WORK}/err" "standard error")
endif()
file(GLOB saved RELATIVE "${CASE}/expected" "${CASE}/expected/*")
foreach(name ${saved})
  if(NOT EXISTS "${WORK}/kb/${name}")
    message(SEND_ERROR "the run left no ${name}")
  else()
    expect_same("${CASE}/expected/${name}" "${WORK}/kb/${name}" "the saved ${name}")
  endif()
endforeach()
