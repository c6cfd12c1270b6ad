# The layer table that scripts/layer_check.py holds the sources to, written from the targets
# themselves so that the check and the build cannot disagree.
#
# zara_write_layer_table(OUTPUT [EXTRA target ...])
#   Writes OUTPUT (JSON) at generate time: for every target of the global property ZARA_LAYERS
#   (see zara_layer) its folder under app/ with the sub-folders it leaves out, the folders of
#   generated headers it publishes, the layer targets it may use (every checked target its link
#   libraries reach, transitively), whether it reaches Qt Widgets, its include path in the
#   compiler's order (the compiler's own directories once, after all), the sources it builds from
#   outside its folder (none should be) and, from the target property ZARA_USES_ONLY, the parts of a used target it
#   is held to. EXTRA targets (the shared library, the host) are checked over the folders of
#   their own sources, not recursively.

# The targets that `target` reaches through its link libraries (PUBLIC, PRIVATE and INTERFACE,
# then the imported targets' interfaces), itself included; link-only and archive-path generator
# expressions are read as the target they name.
function(zara_reached_targets target out)
    set(queue ${target})
    set(seen)
    while(queue)
        list(POP_FRONT queue name)
        if(NOT TARGET "${name}" OR "${name}" IN_LIST seen)
            continue()
        endif()
        get_target_property(aliased ${name} ALIASED_TARGET)
        if(aliased)
            list(APPEND queue ${aliased})
            continue()
        endif()
        list(APPEND seen ${name})
        get_target_property(imported ${name} IMPORTED)
        get_target_property(type ${name} TYPE)
        set(links)
        if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(own ${name} LINK_LIBRARIES)
            if(own)
                list(APPEND links ${own})
            endif()
        endif()
        get_target_property(interface ${name} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND links ${interface})
        endif()
        foreach(link IN LISTS links)
            if(link MATCHES "^\\$<(LINK_ONLY|TARGET_FILE|TARGET_LINKER_FILE):([^$<>]+)>$")
                set(link "${CMAKE_MATCH_2}")
            elseif(link MATCHES "\\$<")
                # Any other condition: followed where it names a target outright.
                string(REGEX MATCHALL "[A-Za-z0-9_.+-]+::[A-Za-z0-9_.+-]+" named "${link}")
                list(APPEND queue ${named})
                continue()
            endif()
            list(APPEND queue "${link}")
        endforeach()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(zara_json_list out)
    set(items)
    foreach(item IN LISTS ARGN)
        list(APPEND items "\"${item}\"")
    endforeach()
    list(JOIN items ", " joined)
    set(${out} "[${joined}]" PARENT_SCOPE)
endfunction()

function(zara_write_layer_table output)
    cmake_parse_arguments(ARG "" "" "EXTRA" ${ARGN})
    get_property(layers GLOBAL PROPERTY ZARA_LAYERS)
    set(checked ${layers} ${ARG_EXTRA})
    set(entries)
    foreach(name IN LISTS checked)
        set(folders)
        if(name IN_LIST layers)
            get_target_property(dir ${name} ZARA_FOLDER)
            get_target_property(excluded ${name} ZARA_EXCLUDE)
            set(excluded_paths)
            foreach(ex IN LISTS excluded)
                list(APPEND excluded_paths "${dir}/${ex}")
            endforeach()
            zara_json_list(excluded_json ${excluded_paths})
            list(APPEND folders
                "{\"path\": \"${dir}\", \"recursive\": true, \"exclude\": ${excluded_json}}")
            # Sources from outside the layer's folder would be held to another target's rules.
            get_target_property(sources ${name} SOURCES)
            set(foreign)
            foreach(source IN LISTS sources)
                cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dir}" NORMALIZE)
                cmake_path(IS_PREFIX dir "${source}" NORMALIZE in_folder)
                cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${source}" NORMALIZE in_build)
                foreach(ex IN LISTS excluded_paths)
                    cmake_path(IS_PREFIX ex "${source}" NORMALIZE in_excluded)
                    if(in_excluded)
                        set(in_folder FALSE)
                    endif()
                endforeach()
                if(NOT in_folder AND NOT in_build)
                    list(APPEND foreign "${source}")
                endif()
            endforeach()
            # Generated headers that the layer publishes belong to it.
            get_target_property(published ${name} INTERFACE_INCLUDE_DIRECTORIES)
            foreach(path IN LISTS published)
                cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${path}" NORMALIZE in_build)
                if(in_build)
                    list(APPEND folders
                        "{\"path\": \"${path}\", \"recursive\": true, \"exclude\": []}")
                endif()
            endforeach()
        else()
            set(foreign)
            get_target_property(sources ${name} SOURCES)
            get_target_property(source_dir ${name} SOURCE_DIR)
            set(dirs)
            foreach(source IN LISTS sources)
                cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE)
                cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${source}" NORMALIZE in_build)
                if(NOT in_build)
                    cmake_path(GET source PARENT_PATH parent)
                    list(APPEND dirs "${parent}")
                endif()
            endforeach()
            list(REMOVE_DUPLICATES dirs)
            foreach(dir IN LISTS dirs)
                list(APPEND folders "{\"path\": \"${dir}\", \"recursive\": false, \"exclude\": []}")
            endforeach()
        endif()
        list(JOIN folders ", " folders_json)

        zara_reached_targets(${name} reached)
        set(uses)
        foreach(other IN LISTS reached)
            if(NOT other STREQUAL name AND other IN_LIST checked)
                list(APPEND uses ${other})
            endif()
        endforeach()
        zara_json_list(uses_json ${uses})
        if("Qt6::Widgets" IN_LIST reached)
            set(widgets true)
        else()
            set(widgets false)
        endif()

        # Parts of a used target: ZARA_USES_ONLY holds "target:folder" items, folders under app/.
        get_target_property(only ${name} ZARA_USES_ONLY)
        set(narrow)
        if(only)
            set(by_target)
            foreach(item IN LISTS only)
                string(REPLACE ":" ";" pair "${item}")
                list(GET pair 0 used)
                list(GET pair 1 folder)
                list(APPEND by_target ${used})
                list(APPEND narrow_${used} "${PROJECT_SOURCE_DIR}/app/${folder}")
            endforeach()
            list(REMOVE_DUPLICATES by_target)
            foreach(used IN LISTS by_target)
                zara_json_list(parts_json ${narrow_${used}})
                list(APPEND narrow "\"${used}\": ${parts_json}")
                unset(narrow_${used})
            endforeach()
        endif()
        list(JOIN narrow ", " narrow_json)

        # The include path as the compiler gets it, the moc's generated headers last.
        set(includes "$<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>")
        get_target_property(automoc ${name} AUTOMOC)
        if(automoc)
            get_target_property(binary_dir ${name} BINARY_DIR)
            set(includes "${includes};${binary_dir}/${name}_autogen/include")
        endif()
        set(includes_json "[\"$<JOIN:$<REMOVE_DUPLICATES:${includes}>,\", \">\"]")

        zara_json_list(foreign_json ${foreign})
        list(APPEND entries "    {\"name\": \"${name}\", \"widgets\": ${widgets},
     \"folders\": [${folders_json}],
     \"uses\": ${uses_json},
     \"uses_only\": {${narrow_json}},
     \"foreign_sources\": ${foreign_json},
     \"include_dirs\": ${includes_json}}")
    endforeach()
    list(JOIN entries ",\n" entries_json)

    # Where the class headers of Qt's modules live, for telling a Qt Widgets header by its name.
    set(qt_headers "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS}")
    # The compiler's own include path, searched after every target's.
    zara_json_list(system_json ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    file(GENERATE OUTPUT "${output}" CONTENT "{
  \"source_dir\": \"${PROJECT_SOURCE_DIR}\",
  \"binary_dir\": \"${PROJECT_BINARY_DIR}\",
  \"qt_headers\": \"${qt_headers}\",
  \"system_include_dirs\": ${system_json},
  \"targets\": [
${entries_json}
  ]
}
")
endfunction()
