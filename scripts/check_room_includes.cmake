# Run by the build before any room compiles (cmake -P): every include in src/
# names a header of its own room or of a room it may use, by room path. The
# compiler alone cannot refuse "../app/x.h": a quoted include is looked for
# beside the including file first, whatever the include paths say.
#
# In: TW_SOURCE_DIR (the src folder), TW_REACH_FILE (sets TW_ROOMS and, for
# each room, TW_REACH_<room>: the rooms it may include, and TW_REFUSES_<room>:
# the first folders of the library headers it may not include), TW_STAMP
# (touched when every include passed).
cmake_minimum_required(VERSION 3.25)
include(${TW_REACH_FILE})

# The room a path below src/ lies in: the longest room its folders start
# with ("platform/host/x.h" lies in platform/host). Empty when none.
function(room_of path out)
  set(found "")
  foreach(candidate IN LISTS TW_ROOMS)
    string(LENGTH "${candidate}" length)
    string(LENGTH "${found}" found_length)
    if(path MATCHES "^${candidate}/" AND length GREATER found_length)
      set(found ${candidate})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The first folder of every room ("platform" of platform/host): an include
# that starts with one names a room, or a room's folder that is no room.
set(room_tops "")
foreach(room IN LISTS TW_ROOMS)
  string(REGEX REPLACE "/.*" "" top ${room})
  list(APPEND room_tops ${top})
endforeach()

set(faults "")
file(GLOB_RECURSE files RELATIVE ${TW_SOURCE_DIR} ${TW_SOURCE_DIR}/*.h ${TW_SOURCE_DIR}/*.cpp)
list(SORT files)
foreach(file IN LISTS files)
  # The room is the file's folder; the files beside the rooms (the
  # precompiled header) may include no room at all.
  set(room "")
  set(reach "")
  set(refused "")
  if(file MATCHES "^(.+)/[^/]+$")
    set(folder ${CMAKE_MATCH_1})
    if(NOT folder IN_LIST TW_ROOMS)
      string(APPEND faults "\n  ${file}: the folder ${folder} is no room of CMakeLists.txt")
      continue()
    endif()
    set(room ${folder})
    set(reach ${room} ${TW_REACH_${room}})
    set(refused ${TW_REFUSES_${room}})
  endif()
  file(STRINGS ${TW_SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*(include|include_next|import)")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*#[ \t]*[a-z_]+[ \t]*([\"<])([^\">]*)[\">]")
      string(APPEND faults "\n  ${file}: an include that names no header plainly: ${line}")
      continue()
    endif()
    set(path ${CMAKE_MATCH_2})
    string(REGEX REPLACE "/.*" "" top "${path}")
    string(REGEX REPLACE "\\.h$" "" library "${top}")
    room_of("${path}" named)
    if(path MATCHES "^/" OR path MATCHES "(^|/)\\.\\.(/|$)" OR path MATCHES "\\\\")
      string(APPEND faults "\n  ${file}: \"${path}\" leaves its room by path")
    elseif(library IN_LIST refused)
      string(APPEND faults "\n  ${file}: \"${path}\" is of a library ${room} may not use")
    elseif(named STREQUAL "" AND top IN_LIST room_tops AND path MATCHES "/")
      string(APPEND faults "\n  ${file}: \"${path}\" names no room (the rooms: ${TW_ROOMS})")
    elseif(NOT named STREQUAL "" AND NOT named IN_LIST reach)
      if(room STREQUAL "")
        string(APPEND faults "\n  ${file}: \"${path}\" reaches into the room ${named}")
      else()
        string(APPEND faults "\n  ${file}: \"${path}\" reaches into ${named}, which ${room} does not use")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that leave their room:${faults}\n"
                      "A room includes its own headers and those of the rooms below it that it "
                      "uses (TW_ROOM_USES_... in CMakeLists.txt), each by its room path, and "
                      "only the libraries it may use (TW_ROOM_REFUSES_...).")
endif()
file(TOUCH ${TW_STAMP})
