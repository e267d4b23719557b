# How the source tree becomes targets.

# Adds every folder directly under `parent` that has a CMakeLists.txt.
function(tolvane_add_subdirectories parent)
    file(GLOB lists CONFIGURE_DEPENDS ${parent}/*/CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# Lets `target` and its users include the current folder by its path from `root`, and nothing else of `root`.
# That is what makes an include against the direction of the layers fail to compile.
function(tolvane_expose_folder target root)
    cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${root} OUTPUT_VARIABLE path)
    set(link ${PROJECT_BINARY_DIR}/include/${target}/${path})
    cmake_path(GET link PARENT_PATH parent)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${link} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${PROJECT_BINARY_DIR}/include/${target})
endfunction()

# tolvane_layer(name [USES layers...] [LIBRARIES third-party...] [ROOT folder])
# Makes a layer of every source in and under the current folder. Third-party libraries stay private to it.
# Layers are linked whole, because components and assets register themselves and may be named only by content.
function(tolvane_layer name)
    cmake_parse_arguments(ARG "" "ROOT" "USES;LIBRARIES" ${ARGN})
    if(NOT ARG_ROOT)
        set(ARG_ROOT ${PROJECT_SOURCE_DIR}/src)
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    add_library(${name} OBJECT ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_LIBRARIES})
    # As sources, so that a program gets them once, whether it uses the layer itself or through others.
    target_sources(${name} INTERFACE $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:${name}>>)
    target_precompile_headers(${name} REUSE_FROM precompiled)
    tolvane_expose_folder(${name} ${ARG_ROOT})
endfunction()

# tolvane_program(name USES targets...)
function(tolvane_program name)
    cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_USES})
    target_precompile_headers(${name} REUSE_FROM precompiled)
    tolvane_expose_folder(${name} ${PROJECT_SOURCE_DIR}/src)
endfunction()

# tolvane_tests(name USES targets... [PROPERTIES test properties...] [UNLISTED])
# UNLISTED leaves the tests out of ctest, for a program that only runs inside a setting of its own.
function(tolvane_tests name)
    cmake_parse_arguments(ARG "UNLISTED" "" "USES;PROPERTIES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_USES} GTest::gmock GTest::gtest_main)
    target_precompile_headers(${name} REUSE_FROM precompiled_tests)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/test-bin)
    tolvane_expose_folder(${name} ${PROJECT_SOURCE_DIR})
    if(NOT ARG_UNLISTED)
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                             PROPERTIES ${ARG_PROPERTIES})
    endif()
endfunction()
