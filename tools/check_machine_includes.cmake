# The machine stands apart from the computer it runs on: no header of the operating system or of
# a library the adapters wrap, and nothing of the adapters or hosts that sit above it, so any
# computer can build it.
#   cmake -DMACHINE_DIR=<src/platform> -P check_machine_includes.cmake
if(NOT IS_DIRECTORY "${MACHINE_DIR}")
  message(FATAL_ERROR "usage: cmake -DMACHINE_DIR=<src/platform> -P check_machine_includes.cmake")
endif()

set(forbidden "<unistd\\.h>" "<fcntl\\.h>" "<dirent\\.h>" "<sys/" "<linux/" "cups" "png\\.h"
              "zlib\\.h" "libav" "libsw" "SDL" "\"platform/adapters/" "\"platform/host/")

file(GLOB sources "${MACHINE_DIR}/*.h" "${MACHINE_DIR}/*.cpp")
set(found 0)
foreach(source ${sources})
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    foreach(pattern ${forbidden})
      if(line MATCHES "${pattern}")
        cmake_path(GET source FILENAME name)
        message(SEND_ERROR "the machine must not include this: ${name}: ${line}")
        set(found 1)
        break()
      endif()
    endforeach()
  endforeach()
endforeach()
if(NOT found)
  message(STATUS "the machine includes only itself and the standard library")
endif()
