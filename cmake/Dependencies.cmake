# Every library comes from a system package; scripts/packages.txt names them.

find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)

# quorvel_dependency(<name> <pkg-config module>...) makes the target dep::<name>.
function(quorvel_dependency name)
    pkg_check_modules(${name} QUIET REQUIRED IMPORTED_TARGET GLOBAL ${ARGN})
    # Feature macros that a library asks for are on anyway, and naming them would shut out the precompiled header.
    get_target_property(options PkgConfig::${name} INTERFACE_COMPILE_OPTIONS)
    if(options)
        list(FILTER options EXCLUDE REGEX "^-D_.*_SOURCE")
        set_target_properties(PkgConfig::${name} PROPERTIES INTERFACE_COMPILE_OPTIONS "${options}")
    endif()
    add_library(dep::${name} ALIAS PkgConfig::${name})
endfunction()

quorvel_dependency(sdl sdl2 SDL2_image SDL2_ttf SDL2_mixer)
quorvel_dependency(gles glesv2)
quorvel_dependency(crypto libcrypto)
quorvel_dependency(lz4 liblz4)
quorvel_dependency(zlib zlib)
quorvel_dependency(minizip minizip)
quorvel_dependency(curl libcurl)
quorvel_dependency(json jsoncpp)
quorvel_dependency(sqlite sqlite3)
quorvel_dependency(re2 re2)
quorvel_dependency(amrnb opencore-amrnb)
quorvel_dependency(httplib cpp-httplib)
quorvel_dependency(cairo pangocairo fontconfig)

# Header-only, and found on the default path: glm, RapidXML, CLI11, Asio.

# dep::jni is the header alone, which is all that a library loaded by the VM needs; dep::jvm is for its host.
file(GLOB JAVA_HOME /usr/lib/jvm/java-17-openjdk-*)
find_package(Java 17 REQUIRED COMPONENTS Development)
find_package(JNI REQUIRED COMPONENTS JVM)
add_library(dep::jni ALIAS JNI::JNI)
add_library(dep::jvm ALIAS JNI::JVM)
