# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (posix threads, for std::thread and std::mutex).
# ZOLTA_WINDOWS_DEPS is the prefix that tools/windows/deps.sh fills with static libpng and libjpeg.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# try_compile projects read this file again; hand the prefix on to them.
if(NOT ZOLTA_WINDOWS_DEPS AND DEFINED ENV{ZOLTA_WINDOWS_DEPS})
  set(ZOLTA_WINDOWS_DEPS "$ENV{ZOLTA_WINDOWS_DEPS}")
endif()
if(NOT ZOLTA_WINDOWS_DEPS)
  message(FATAL_ERROR "Set ZOLTA_WINDOWS_DEPS to the prefix made by tools/windows/deps.sh")
endif()
set(ENV{ZOLTA_WINDOWS_DEPS} "${ZOLTA_WINDOWS_DEPS}")

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${ZOLTA_WINDOWS_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# JUCE's CMake package is Debian's, outside the root path.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Everything links statically: the deliverables import only system DLLs.
set(ZLIB_USE_STATIC_LIBS ON)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
