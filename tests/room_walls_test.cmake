# The include check of the build (scripts/check_room_includes.cmake) over a
# small source tree per case: an include of the own room or of one below
# passes; one that reaches a room above, leaves its folder by path, names a
# folder that is no room, or names a library its room may not use (the
# toolkit in the host services) stops the build and names the file.
#
# In: TW_CHECK_SCRIPT, TW_REACH_FILE (the build's rooms/reach.cmake), TW_WORK_DIR.
cmake_minimum_required(VERSION 3.25)

# Each case: the file, the include line, and whether the build goes on.
set(cases
    "editor/a.cpp|#include \"editor/b.h\"|passes"
    "windows/a.cpp|#include \"editor/b.h\"|passes"
    "dialogs/a.cpp|#include \"windows/b.h\"|passes"
    "app/a.cpp|#include <keymacros/b.h>|passes"
    "ui/a.cpp|#include \"platform/host/b.h\"|passes"
    "ui/a.cpp|#include \"platform/readers/b.h\"|passes"
    "platform/readers/a.cpp|#include \"platform/toolkit/b.h\"|passes"
    "platform/readers/a.cpp|#include \"platform/host/b.h\"|passes"
    "platform/readers/a.cpp|#include \"files/b.h\"|passes"
    "platform/readers/a.cpp|#include <gtk/gtk.h>|passes"
    "platform/toolkit/a.cpp|#include \"platform/host/b.h\"|passes"
    "platform/host/a.cpp|#include \"platform/host/b.h\"|passes"
    "platform/host/a.cpp|#include <glib-unix.h>|passes"
    "platform/host/a.cpp|#include <X11/Xlib.h>|passes"
    "platform/toolkit/a.cpp|#include \"platform/readers/b.h\"|stops"
    "platform/host/a.cpp|#include \"platform/toolkit/b.h\"|stops"
    "platform/host/a.cpp|#include \"files/b.h\"|stops"
    "files/a.cpp|#include \"platform/host/b.h\"|stops"
    "platform/host/a.h|#include <wx/string.h>|stops"
    "platform/host/a.cpp|#include <gtk/gtk.h>|stops"
    "platform/host/a.cpp|#include <gdk/gdkx.h>|stops"
    "platform/host/a.cpp|#include <cairo.h>|stops"
    "platform/host/a.cpp|#include \"platform/host/../toolkit/b.h\"|stops"
    "ui/a.cpp|#include \"platform/b.h\"|stops"
    "platform/a.cpp|#include \"files/b.h\"|stops"
    "editor/a.cpp|#include \"files/b.h\"|passes"
    "editor/a.cpp|#include \"ui/b.h\"|passes"
    "windows/a.cpp|#include \"files/b.h\"|passes"
    "editor/a.cpp|#include \"windows/b.h\"|stops"
    "editor/a.cpp|#include \"dialogs/b.h\"|stops"
    "editor/a.cpp|#  include <windows/b.h>|stops"
    "windows/a.cpp|#include \"dialogs/b.h\"|stops"
    "dialogs/a.cpp|#include \"keybinder/b.h\"|stops"
    "keybinder/a.cpp|#include \"addons/b.h\"|stops"
    "platform/readers/a.cpp|#include \"editor/b.h\"|stops"
    "platform/toolkit/a.cpp|#include \"ui/b.h\"|stops"
    "files/a.cpp|#include \"ui/b.h\"|stops"
    "ui/a.cpp|#include \"files/b.h\"|passes"
    "files/a.cpp|#include \"editor/b.h\"|stops"
    "ui/a.cpp|#include <editor/b.h>|stops"
    "windows/a.cpp|#include \"../app/run_state.h\"|stops"
    "windows/a.cpp|#include \"../windows/b.h\"|stops"
    "editor/a.cpp|#include \"editor/../app/b.h\"|stops")

set(failures "")
set(n 0)
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 file)
  list(GET fields 1 line)
  list(GET fields 2 expected)
  math(EXPR n "${n} + 1")
  set(tree ${TW_WORK_DIR}/case${n})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/src/${file} "// case ${n}\n${line}\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DTW_SOURCE_DIR=${tree}/src -DTW_REACH_FILE=${TW_REACH_FILE}
            -DTW_STAMP=${tree}/checked -P ${TW_CHECK_SCRIPT}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(result EQUAL 0)
    set(got passes)
  else()
    set(got stops)
  endif()
  if(NOT got STREQUAL expected)
    string(APPEND failures "\n  ${file}: ${line}: the build ${got}, expected it ${expected}\n${output}")
  elseif(got STREQUAL "stops" AND NOT output MATCHES "${file}")
    string(APPEND failures "\n  ${file}: ${line}: the build stops without naming the file\n${output}")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "The include check let through or refused the wrong includes:${failures}")
endif()
