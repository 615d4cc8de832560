# Cross build for 64-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-x86-64).
#
# The program is linked statically, the C++ and GCC runtimes included, so ovrgen.exe runs on its
# own: no MinGW DLLs need to travel with it, and wine finds nothing missing either.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(OVRGEN_MINGW_TRIPLET x86_64-w64-mingw32)

# Debian installs two thread models side by side; the posix one is preferred because it has
# std::thread and friends, should they ever be used. The plain name is the fallback.
find_program(OVRGEN_MINGW_CXX NAMES ${OVRGEN_MINGW_TRIPLET}-g++-posix ${OVRGEN_MINGW_TRIPLET}-g++
             REQUIRED)
find_program(OVRGEN_MINGW_CC NAMES ${OVRGEN_MINGW_TRIPLET}-gcc-posix ${OVRGEN_MINGW_TRIPLET}-gcc)
find_program(OVRGEN_MINGW_RC NAMES ${OVRGEN_MINGW_TRIPLET}-windres)

set(CMAKE_CXX_COMPILER "${OVRGEN_MINGW_CXX}")
if(OVRGEN_MINGW_CC)
  set(CMAKE_C_COMPILER "${OVRGEN_MINGW_CC}")
endif()
if(OVRGEN_MINGW_RC)
  set(CMAKE_RC_COMPILER "${OVRGEN_MINGW_RC}")
endif()

# Libraries and headers come from the MinGW sysroot only, never from the Linux host; programs
# run during the build (none at present) would come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${OVRGEN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
