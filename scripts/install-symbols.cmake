# The debug information of an install, run by `cmake --install` (CMakeLists.txt sets the MB_
# variables). MB_STEP "strip": the installed program and library lose theirs and name the debug
# file made here from the build's copies, which keep it. MB_STEP "symbols": those debug files go
# into the program's ".debug" folder, where gdb and addr2line look for them.
if(NOT MB_OBJCOPY)
  message(STATUS "No objcopy: installed with the debug information")
  return()
endif()

function(mb_objcopy)
  execute_process(COMMAND "${MB_OBJCOPY}" ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "objcopy ${ARGN} failed")
  endif()
endfunction()

file(MAKE_DIRECTORY "${MB_SYMBOLS_DIR}")
foreach(binary IN LISTS MB_BINARIES)
  get_filename_component(name "${binary}" NAME)
  set(debug "${MB_SYMBOLS_DIR}/${name}.debug")
  if(NOT EXISTS "${debug}" OR "${binary}" IS_NEWER_THAN "${debug}")
    mb_objcopy(--only-keep-debug "${binary}" "${debug}")
  endif()
  if(MB_STEP STREQUAL "strip")
    set(installed "${MB_PROGRAM_DIR}/${name}")
    message(STATUS "Stripping: ${installed}")
    # A copy an earlier install left in place may carry a link already: it is replaced.
    mb_objcopy(--strip-debug --strip-unneeded --remove-section=.gnu_debuglink "${installed}")
    mb_objcopy("--add-gnu-debuglink=${debug}" "${installed}")
  else()
    file(INSTALL "${debug}" DESTINATION "${MB_PROGRAM_DIR}/.debug")
  endif()
endforeach()
