# The source folders form layers, and includes point one way only:
#   engine <- common <- shell <- levels <- host
# Each layer's target sees its own headers and those of the layers below it,
# and no others, so an include that points the wrong way fails to compile.
# A layer exposes its folder through a link under the build tree:
# build/include/<layer>/<layer> -> src/<layer>, included as "<layer>/file.h".

function(tavrelo_layer target layer)
    set(root ${CMAKE_BINARY_DIR}/include/${layer})
    file(MAKE_DIRECTORY ${root})
    if(NOT EXISTS ${root}/${layer})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# All .cpp files of a folder, found again whenever the build runs.
function(tavrelo_sources out dir)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# A layer's library: its .cpp files over the layers it names. A layer that
# has no sources yet is a header-only (interface) library.
function(tavrelo_layer_library target layer)
    tavrelo_sources(sources ${CMAKE_SOURCE_DIR}/src/${layer})
    if(sources)
        add_library(${target} STATIC ${sources})
        target_link_libraries(${target} PUBLIC ${ARGN})
        tavrelo_layer(${target} ${layer})
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${ARGN})
        set(root ${CMAKE_BINARY_DIR}/include/${layer})
        file(MAKE_DIRECTORY ${root})
        if(NOT EXISTS ${root}/${layer})
            file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC)
        endif()
        target_include_directories(${target} INTERFACE ${root})
    endif()
endfunction()
