# Builds every asset of the game from its text source into one flat folder,
# ${TAVRELO_ASSET_DIR}, under exactly the name the game asks for.
#
# Sources live in assets/<folder>/ (shell, common, one folder a level); the
# formats are described in assets/README.md. Each output file is one custom
# command that depends on its own sources and on the tool that builds it, so
# the build remakes only what changed and runs many at once. New source files
# are picked up without editing this file (the globs re-run on every build).

find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(tool rsvg-convert sox lame abc2midi fluidsynth text2wave)
    string(MAKE_C_IDENTIFIER "TAVRELO_TOOL_${tool}" var)
    find_program(${var} ${tool})
    if(NOT ${var})
        message(FATAL_ERROR "The asset build needs '${tool}'; ./run.sh or ./test.sh install it.")
    endif()
endforeach()

set(TAVRELO_SOUNDFONT /usr/share/sounds/sf2/TimGM6mb.sf2 CACHE FILEPATH "Sound font the tunes are played with")
if(NOT EXISTS ${TAVRELO_SOUNDFONT})
    message(FATAL_ERROR "Sound font ${TAVRELO_SOUNDFONT} is missing (package timgm6mb-soundfont).")
endif()
set(TAVRELO_FONT_DIRS /usr/share/fonts CACHE PATH "Where the installed fonts named by fonts.tsv are found")

set(TAVRELO_ASSET_SOURCE_DIR ${CMAKE_SOURCE_DIR}/assets CACHE PATH "Folder of the asset sources")
set(asset_source_root ${TAVRELO_ASSET_SOURCE_DIR})
get_filename_component(asset_tools ${CMAKE_CURRENT_LIST_DIR}/../tools ABSOLUTE)
set(asset_rows ${CMAKE_BINARY_DIR}/asset-rows)
file(MAKE_DIRECTORY ${TAVRELO_ASSET_DIR})

set(asset_outputs "")
set(asset_names "")
set(asset_sources "")

# Records that `name` is built from `source`; a name may have one source only.
function(asset_claim name source)
    list(FIND asset_names "${name}" index)
    if(NOT index EQUAL -1)
        list(GET asset_sources ${index} other)
        message(FATAL_ERROR "The asset \"${name}\" is built twice:\n  from ${other}\n  and  ${source}\n"
                            "Give one of them another name, or keep one shared copy in assets/common/.")
    endif()
    set(asset_names "${asset_names};${name}" PARENT_SCOPE)
    set(asset_sources "${asset_sources};${source}" PARENT_SCOPE)
    set(asset_outputs "${asset_outputs};${TAVRELO_ASSET_DIR}/${name}" PARENT_SCOPE)
endfunction()

# Reads a sound table into one row file a sound; returns the names.
function(asset_table table extension out_names)
    get_filename_component(folder_name ${table} DIRECTORY)
    get_filename_component(folder_name ${folder_name} NAME)
    get_filename_component(table_name ${table} NAME_WE)
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
    execute_process(
        COMMAND ${Python3_EXECUTABLE} ${asset_tools}/split_table.py ${table} ${asset_rows}/${folder_name}/${table_name}
                ${extension}
        OUTPUT_VARIABLE names
        ERROR_VARIABLE error
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Bad sound table: ${error}")
    endif()
    string(STRIP "${names}" names)
    string(REPLACE "\n" ";" names "${names}")
    set(${out_names} "${names}" PARENT_SCOPE)
endfunction()

set(sound_tool_deps ${asset_tools}/soundlib.py)

file(GLOB asset_folders LIST_DIRECTORIES true CONFIGURE_DEPENDS ${asset_source_root}/*)
foreach(folder ${asset_folders})
    if(NOT IS_DIRECTORY ${folder})
        continue()
    endif()
    get_filename_component(folder_name ${folder} NAME)

    # Pictures. parts*.svg are libraries of shapes for <use>, not pictures.
    file(GLOB svgs CONFIGURE_DEPENDS ${folder}/*.svg)
    set(parts "")
    set(pictures "")
    foreach(svg ${svgs})
        get_filename_component(base ${svg} NAME)
        if(base MATCHES "^parts.*\\.svg$")
            list(APPEND parts ${svg})
        else()
            list(APPEND pictures ${svg})
        endif()
    endforeach()
    foreach(svg ${pictures})
        get_filename_component(stem ${svg} NAME_WLE)
        set(name "${stem}.png")
        asset_claim("${name}" "${svg}")
        add_custom_command(
            OUTPUT "${TAVRELO_ASSET_DIR}/${name}"
            COMMAND ${Python3_EXECUTABLE} ${asset_tools}/build_picture.py "${svg}" "${TAVRELO_ASSET_DIR}/${name}"
            DEPENDS "${svg}" ${parts} ${asset_tools}/build_picture.py
            COMMENT "Picture ${name}"
            VERBATIM)
    endforeach()

    # One picture under several names: one_picture/<stem>.svg is built once for
    # every name listed in one_picture/<stem>.names, one a line, so that the
    # levels that ask for it by their own names all show the same drawing. A
    # name may be followed by a size, <width>x<height>: that name is the same
    # drawing scaled to the size its scene has always shown it at.
    file(GLOB shared_pictures CONFIGURE_DEPENDS ${folder}/one_picture/*.svg)
    foreach(svg ${shared_pictures})
        get_filename_component(stem ${svg} NAME_WLE)
        get_filename_component(dir ${svg} DIRECTORY)
        set(list_file "${dir}/${stem}.names")
        if(NOT EXISTS "${list_file}")
            message(FATAL_ERROR "${svg} has no ${stem}.names beside it to say which names it is built to")
        endif()
        set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list_file}")
        file(STRINGS "${list_file}" shared_names)
        set(first "")
        foreach(line ${shared_names})
            string(STRIP "${line}" line)
            if(line STREQUAL "")
                continue()
            endif()
            set(size "")
            if(line MATCHES "^(.*[^ ]) +([0-9]+x[0-9]+)$")
                set(name "${CMAKE_MATCH_1}")
                set(size "${CMAKE_MATCH_2}")
            else()
                set(name "${line}")
            endif()
            asset_claim("${name}" "${svg}")
            if(NOT size STREQUAL "")
                add_custom_command(
                    OUTPUT "${TAVRELO_ASSET_DIR}/${name}"
                    COMMAND ${Python3_EXECUTABLE} ${asset_tools}/build_picture.py "${svg}" "${TAVRELO_ASSET_DIR}/${name}" ${size}
                    DEPENDS "${svg}" ${asset_tools}/build_picture.py
                    COMMENT "Picture ${name} at ${size}"
                    VERBATIM)
            elseif(first STREQUAL "")
                set(first "${name}")
                add_custom_command(
                    OUTPUT "${TAVRELO_ASSET_DIR}/${name}"
                    COMMAND ${Python3_EXECUTABLE} ${asset_tools}/build_picture.py "${svg}" "${TAVRELO_ASSET_DIR}/${name}"
                    DEPENDS "${svg}" ${asset_tools}/build_picture.py
                    COMMENT "Picture ${name}"
                    VERBATIM)
            else()
                add_custom_command(
                    OUTPUT "${TAVRELO_ASSET_DIR}/${name}"
                    COMMAND ${CMAKE_COMMAND} -E copy "${TAVRELO_ASSET_DIR}/${first}" "${TAVRELO_ASSET_DIR}/${name}"
                    DEPENDS "${TAVRELO_ASSET_DIR}/${first}"
                    COMMENT "Picture ${name}, the same as ${first}"
                    VERBATIM)
            endif()
        endforeach()
    endforeach()

    # Files used as they are: particle descriptions, skeletons, fonts.
    file(GLOB copies CONFIGURE_DEPENDS ${folder}/*.plist ${folder}/*.json ${folder}/*.atlas ${folder}/*.ttf)
    foreach(source ${copies})
        get_filename_component(name ${source} NAME)
        asset_claim("${name}" "${source}")
        add_custom_command(
            OUTPUT "${TAVRELO_ASSET_DIR}/${name}"
            COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${TAVRELO_ASSET_DIR}/${name}"
            DEPENDS "${source}"
            COMMENT "Copy ${name}"
            VERBATIM)
    endforeach()

    # The tables are globbed too, so that a new one is found like any source.
    file(GLOB tables CONFIGURE_DEPENDS ${folder}/fonts.tsv ${folder}/noises.tsv ${folder}/voices.tsv)

    # Installed fonts, copied under the game's name for them.
    if("${folder}/fonts.tsv" IN_LIST tables)
        asset_table(${folder}/fonts.tsv .ttf font_names)
        foreach(name ${font_names})
            file(READ "${asset_rows}/${folder_name}/fonts/${name}.row" row)
            string(REGEX REPLACE "^[^\t]*\t([^\t\n]*).*$" "\\1" installed "${row}")
            file(GLOB_RECURSE found ${TAVRELO_FONT_DIRS}/*/${installed})
            list(SORT found)
            list(LENGTH found count)
            if(count EQUAL 0)
                message(FATAL_ERROR "${folder}/fonts.tsv: no installed font ${installed} under ${TAVRELO_FONT_DIRS}")
            endif()
            list(GET found 0 font)
            asset_claim("${name}" "${folder}/fonts.tsv")
            add_custom_command(
                OUTPUT "${TAVRELO_ASSET_DIR}/${name}"
                COMMAND ${CMAKE_COMMAND} -E copy "${font}" "${TAVRELO_ASSET_DIR}/${name}"
                DEPENDS "${font}" "${asset_rows}/${folder_name}/fonts/${name}.row"
                COMMENT "Font ${name}"
                VERBATIM)
        endforeach()
    endif()

    # Tunes: music, jingles and chimes.
    file(GLOB tunes CONFIGURE_DEPENDS ${folder}/tunes/*.abc)
    foreach(abc ${tunes})
        get_filename_component(stem ${abc} NAME_WLE)
        set(name "${stem}.mp3")
        asset_claim("${name}" "${abc}")
        add_custom_command(
            OUTPUT "${TAVRELO_ASSET_DIR}/${name}"
            COMMAND ${Python3_EXECUTABLE} ${asset_tools}/build_tune.py ${TAVRELO_SOUNDFONT} "${abc}"
                    "${TAVRELO_ASSET_DIR}/${name}"
            DEPENDS "${abc}" ${asset_tools}/build_tune.py ${sound_tool_deps}
            COMMENT "Tune ${name}"
            VERBATIM)
    endforeach()

    # Tool noises, cues and praise voices: one row a sound.
    foreach(table noises voices)
        if(NOT "${folder}/${table}.tsv" IN_LIST tables)
            continue()
        endif()
        if(table STREQUAL "noises")
            set(tool ${asset_tools}/build_noise.py)
        else()
            set(tool ${asset_tools}/build_voice.py)
        endif()
        asset_table(${folder}/${table}.tsv .mp3 sound_names)
        foreach(name ${sound_names})
            set(row "${asset_rows}/${folder_name}/${table}/${name}.row")
            asset_claim("${name}" "${folder}/${table}.tsv")
            add_custom_command(
                OUTPUT "${TAVRELO_ASSET_DIR}/${name}"
                COMMAND ${Python3_EXECUTABLE} ${tool} "${row}" "${TAVRELO_ASSET_DIR}/${name}"
                DEPENDS "${row}" ${tool} ${sound_tool_deps}
                COMMENT "Sound ${name}"
                VERBATIM)
        endforeach()
    endforeach()
endforeach()

list(FILTER asset_outputs EXCLUDE REGEX "^$")
add_custom_target(assets ALL DEPENDS ${asset_outputs})

# A file whose source is gone must not linger in the assets folder, where a
# test or the game would still find it.
file(GLOB built_assets LIST_DIRECTORIES false ${TAVRELO_ASSET_DIR}/*)
foreach(built ${built_assets})
    if(NOT built IN_LIST asset_outputs)
        file(REMOVE "${built}")
    endif()
endforeach()

# The test programs, the benchmark and the game all read the assets folder.
# This file is included before tests/ and bench/, so the dependencies are added
# once the whole tree is configured.
function(asset_users_depend)
    set(dirs ${CMAKE_SOURCE_DIR}/src/host)
    if(TAVRELO_TESTS)
        list(APPEND dirs ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/bench)
    endif()
    foreach(dir ${dirs})
        if(NOT EXISTS ${dir}/CMakeLists.txt)
            continue()
        endif()
        get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target ${targets})
            get_target_property(type ${target} TYPE)
            if(type STREQUAL "EXECUTABLE" OR type STREQUAL "UTILITY")
                add_dependencies(${target} assets)
            endif()
        endforeach()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL asset_users_depend)

# The asset build's own tests (label "assets"): a small tree built like the
# game's, the loudness and loop rules over every sound built, and every
# praise voice heard as its phrase by a speech recogniser.
function(asset_tests)
    if(NOT TAVRELO_TESTS OR NOT EXISTS ${CMAKE_SOURCE_DIR}/tests/assets)
        return()
    endif()
    add_test(NAME asset_build COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/assets/test_asset_build.py)
    add_test(NAME asset_sounds COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/assets/test_built_sounds.py)
    add_test(NAME asset_voices_heard COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/assets/test_voices_heard.py)
    set_tests_properties(asset_build asset_sounds asset_voices_heard PROPERTIES LABELS assets)
    set_tests_properties(asset_sounds asset_voices_heard PROPERTIES ENVIRONMENT
        "TAVRELO_ASSET_DIR=${TAVRELO_ASSET_DIR};TAVRELO_ASSET_SOURCE_DIR=${TAVRELO_ASSET_SOURCE_DIR}")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL asset_tests)
