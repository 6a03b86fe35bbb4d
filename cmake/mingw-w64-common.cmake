# What both mingw-w64 cross builds share; PELVORAN_MINGW_PREFIX names the
# compiler triple.

set(CMAKE_C_COMPILER ${PELVORAN_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${PELVORAN_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${PELVORAN_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PELVORAN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Small programs: unused functions and data are dropped at link time, the
# size-optimised build is optimised across files (link-time optimisation)
# and stripped.
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--gc-sections")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT "-s")
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_MINSIZEREL ON)
