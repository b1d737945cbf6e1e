# The few shapes of target that the project has. Sources are found by folder.

# quorvel_sources(<variable> <folder>...) lists the .cpp files below the folders.
function(quorvel_sources variable)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# Only system headers are precompiled: they are most of what a file parses, and they never change.
set(QUORVEL_SYSTEM_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstdint> <cstring> <deque> <filesystem> <functional> <map> <memory>
    <numeric> <optional> <ranges> <set> <span> <string> <string_view> <unordered_map> <unordered_set> <utility>
    <variant> <vector> <fmt/format.h>)

function(quorvel_precompiled name)
    cmake_parse_arguments(arg "" "" "HEADERS;LINK" ${ARGN})
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_precompile_headers(${name} PRIVATE ${QUORVEL_SYSTEM_HEADERS} ${arg_HEADERS})
    target_link_libraries(${name} PRIVATE fmt::fmt ${arg_LINK})
endfunction()

quorvel_precompiled(precompiled)

# quorvel_optimised_under_sanitizers(<target>...)
# Unoptimised code under the sanitizers runs several times slower than optimised code under them, and they check both.
# The check build keeps the client unoptimised, as a debugger sees it best, and optimises the layers that every test
# passes through many times over: the engine, the notifications, the stand-in and the shell that plays the scripts.
# Their precompiled header is one of their own, since one made without optimisation does not fit them.
if(QUORVEL_SANITIZE)
    quorvel_precompiled(precompiled_optimised)
    target_compile_options(precompiled_optimised PRIVATE -O2)
endif()
function(quorvel_optimised_under_sanitizers)
    if(NOT QUORVEL_SANITIZE)
        return()
    endif()
    foreach(target ${ARGN})
        target_compile_options(${target} PRIVATE -O2)
        set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM precompiled_optimised)
    endforeach()
endfunction()

# quorvel_library(<name> [FOLDERS ...] [SOURCES ...] [PUBLIC <library>...] [PRIVATE <library>...])
# A shared library that must resolve every symbol in what it links, so no layer can call one above it.
function(quorvel_library name)
    cmake_parse_arguments(arg "" "" "FOLDERS;SOURCES;PUBLIC;PRIVATE" ${ARGN})
    if(arg_FOLDERS)
        quorvel_sources(sources ${arg_FOLDERS})
    endif()
    add_library(${name} SHARED ${sources} ${arg_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC fmt::fmt ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    target_precompile_headers(${name} REUSE_FROM precompiled)
    if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
        target_link_options(${name} PRIVATE LINKER:-z,defs)
    endif()
endfunction()

# quorvel_program(<name> [FOLDERS ...] [SOURCES ...] [LINK <library>...])
function(quorvel_program name)
    cmake_parse_arguments(arg "" "" "FOLDERS;SOURCES;LINK" ${ARGN})
    if(arg_FOLDERS)
        quorvel_sources(sources ${arg_FOLDERS})
    endif()
    add_executable(${name} ${sources} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE fmt::fmt ${arg_LINK})
    target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()
