# Targets are folders: a new source file needs no entry in any list.

set(PERTASA_PRECOMPILED_HEADERS
    <algorithm> <array> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <optional> <set> <span>
    <stdexcept> <string> <unordered_map> <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

function(pertasa_sources result folder)
    cmake_parse_arguments(ARG "" "EXCLUDE" "" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${ARG_EXCLUDE}/")
    endif()
    list(TRANSFORM sources PREPEND ${PROJECT_SOURCE_DIR}/)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Object libraries, because scripts, layout tags, server functions and driver commands register themselves
# and a static library would drop the files that nothing names.
function(pertasa_library name folder)
    pertasa_sources(sources ${folder} ${ARGN})
    if(NOT sources)
        file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
        set(sources ${PROJECT_BINARY_DIR}/empty.cpp)
    endif()
    add_library(${name} OBJECT ${sources})
    target_precompile_headers(${name} PRIVATE ${PERTASA_PRECOMPILED_HEADERS})
endfunction()

# A program made of the sources in `folder` and the object libraries that follow.
function(pertasa_program name folder)
    pertasa_sources(sources ${folder})
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN} CLI11::CLI11)
    add_dependencies(${name} content)
endfunction()
