# Run by the build before any room compiles (cmake -P): every include in src/
# names a header of its own room or of a room it may use, by room path. The
# compiler alone cannot refuse "../app/x.h": a quoted include is looked for
# beside the including file first, whatever the include paths say.
#
# In: TW_SOURCE_DIR (the src folder), TW_REACH_FILE (sets TW_ROOMS and, for
# each room, TW_REACH_<room>: the rooms it may include), TW_STAMP (touched
# when every include passed).
cmake_minimum_required(VERSION 3.25)
include(${TW_REACH_FILE})

set(faults "")
file(GLOB_RECURSE files RELATIVE ${TW_SOURCE_DIR} ${TW_SOURCE_DIR}/*.h ${TW_SOURCE_DIR}/*.cpp)
list(SORT files)
foreach(file IN LISTS files)
  # The room is the file's folder; the files beside the rooms (the
  # precompiled header) may include no room at all.
  set(room "")
  set(reach "")
  if(file MATCHES "^([^/]+)/")
    set(room ${CMAKE_MATCH_1})
    if(NOT room IN_LIST TW_ROOMS)
      string(APPEND faults "\n  ${file}: the folder ${room} is no room of CMakeLists.txt")
      continue()
    endif()
    set(reach ${room} ${TW_REACH_${room}})
  endif()
  file(STRINGS ${TW_SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*(include|include_next|import)")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*#[ \t]*[a-z_]+[ \t]*([\"<])([^\">]*)[\">]")
      string(APPEND faults "\n  ${file}: an include that names no header plainly: ${line}")
      continue()
    endif()
    set(path ${CMAKE_MATCH_2})
    if(path MATCHES "^/" OR path MATCHES "(^|/)\\.\\.(/|$)" OR path MATCHES "\\\\")
      string(APPEND faults "\n  ${file}: \"${path}\" leaves its room by path")
    elseif(path MATCHES "^([^/]+)/" AND CMAKE_MATCH_1 IN_LIST TW_ROOMS)
      if(NOT CMAKE_MATCH_1 IN_LIST reach)
        if(room STREQUAL "")
          string(APPEND faults "\n  ${file}: \"${path}\" reaches into the room ${CMAKE_MATCH_1}")
        else()
          string(APPEND faults
                 "\n  ${file}: \"${path}\" reaches into ${CMAKE_MATCH_1}, which ${room} does not use")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that leave their room:${faults}\n"
                      "A room includes its own headers and those of the rooms below it that it "
                      "uses (TW_ROOM_USES_... in CMakeLists.txt), each by its room path.")
endif()
file(TOUCH ${TW_STAMP})
