# Cross build for 64-bit ARM Linux with Debian's cross compilers (g++-aarch64-linux-gnu), against the
# cross compiler's own C library. The programs and tests run on the build machine under
# qemu-aarch64-static (qemu-user-static) with Debian's aarch64 run-time libraries (libc6:arm64 and
# libstdc++6:arm64, multiarch), as on an aarch64 machine: those bring the loader, the locales and
# the character set converters, which the cross compiler's library lacks.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
