# Language level, warnings, sanitizers and the tools that keep the build quick.

option(QUORVEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QUORVEL_SANITIZE_THREADS "Build with ThreadSanitizer, which the other sanitizers exclude" OFF)
option(QUORVEL_TESTS "Build the tests" OFF)
option(QUORVEL_FUZZ "Build the fuzz targets for libFuzzer; needs clang" OFF)
option(QUORVEL_BENCHMARKS "Offer the benchmarks as the target 'benchmarks'" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# Libraries and programs get the same code generation flags, so that they can share a precompiled header.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -fPIC -pthread -fno-semantic-interposition)
add_link_options(-pthread)

if(QUORVEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(QUORVEL_SANITIZE_THREADS)
    if(QUORVEL_SANITIZE)
        message(FATAL_ERROR "ThreadSanitizer cannot share a build with AddressSanitizer")
    endif()
    # Asio fences its handlers, which the sanitizer does not follow; its own locks it does.
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -Wno-tsan)
    add_link_options(-fsanitize=thread)
    # Every target carries the sanitizer's options, so that no program needs them in its environment.
    add_library(quorvel_thread_sanitizer OBJECT ${CMAKE_CURRENT_LIST_DIR}/ThreadSanitizer.cpp)
    link_libraries(quorvel_thread_sanitizer)
endif()

if(QUORVEL_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Checkouts that keep their build folder beside them at the same depth can share a cache by naming their common
    # parent in CCACHE_BASEDIR.
    set(QUORVEL_CCACHE_BASEDIR "$ENV{CCACHE_BASEDIR}")
    if(NOT QUORVEL_CCACHE_BASEDIR)
        set(QUORVEL_CCACHE_BASEDIR ${PROJECT_SOURCE_DIR})
    endif()
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${QUORVEL_CCACHE_BASEDIR} CCACHE_NOHASHDIR=1
            CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
        add_compile_options(-fpch-preprocess)
    endif()
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
