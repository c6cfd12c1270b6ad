# Helpers that keep every layer's CMakeLists short.

# Precompiled headers: the few headers nearly every file includes. Whole-module headers such as
# <QtCore> make a precompiled header of 300 MB that costs more to load than it saves.
set(ZARA_PCH_CORE <QByteArray> <QHash> <QList> <QMap> <QObject> <QString> <QStringList>
    <QVariant> <functional> <memory> <optional> <string> <vector> <nlohmann/json.hpp>
    <qcoro/qcorotask.h>)
set(ZARA_PCH_WIDGETS ${ZARA_PCH_CORE} <QWidget> <QLabel> <QPainter> <QBoxLayout>)

# One precompiled header per set and kind of target, built by a small target of its own and
# reused by every layer or test of that kind (a whole layer as the donor would hold back every
# target that reuses it). GCC takes a precompiled header only from a compile with the same code
# model (-fPIC for the libraries, -fPIE for the executables) and the same definitions of the
# macros the header uses (QT_NO_KEYWORDS, gtest's); other definitions may differ. Otherwise it
# parses the headers again, which -Winvalid-pch reports.
#
# zara_pch_donor(NAME LIBRARY|EXECUTABLE HEADERS... LINKS ...)
function(zara_pch_donor name kind)
    cmake_parse_arguments(ARG "" "" "HEADERS;LINKS" ${ARGN})
    set(stub "${PROJECT_BINARY_DIR}/pch/${name}.cpp")
    file(CONFIGURE OUTPUT "${stub}" CONTENT "int main() { return 0; }\n")
    if(kind STREQUAL "EXECUTABLE")
        add_executable(${name} EXCLUDE_FROM_ALL "${stub}")
    else()
        add_library(${name} STATIC EXCLUDE_FROM_ALL "${stub}")
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
    target_compile_definitions(${name} PRIVATE QT_NO_KEYWORDS)
    if(kind STREQUAL "EXECUTABLE")
        zara_unoptimised(${name})
    else()
        zara_hidden_inlines(${name})
    endif()
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
    zara_check_pch(${name})
    zara_threads(${name} PRIVATE)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF)
endfunction()

# Test code is compiled without optimisation in every configuration: it builds faster, and the
# code under test (the layers it links) still runs as it was built. Outside Debug it carries line
# tables only (-g1: backtraces and sanitizer reports still name file and line), which spares a
# quarter of its compile time. The test executables' shared precompiled headers are made the same
# way, or GCC would not take them.
function(zara_unoptimised name)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0 -g1>)
    endif()
endfunction()

# The inline functions of the libraries' code stay inside the library that compiled them: libapp
# exports only its out-of-line code, which leaves fewer symbols to look up when a program starts.
# A program or plug-in that calls an inline function compiles its own copy; no code here compares
# the addresses of inline functions taken in different libraries. The static variables of inline
# functions stay shared.
function(zara_hidden_inlines name)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${name} PRIVATE -fvisibility-inlines-hidden)
    endif()
endfunction()

# Batches of files compiled as one: a clean build parses the heavy headers far fewer times.
# File-local names (anonymous namespaces, static functions, helper types and aliases) must
# therefore differ between the files of a layer or of a test executable.
#
# The batches are written here rather than by CMake's unity build, whose batch files include each
# source by its absolute path: that path reaches the compiled text (line markers, __FILE__) and
# the compiler cache's key, so a second clone of the same commit in another folder missed the
# cache on every batch. Ours include their sources by a path relative to the batch file's folder,
# the same in every clone whose build folder sits at the same place in the checkout. The batched
# sources stay in the target (for IDEs and AUTOMOC, which still sees their "*.moc" includes) as
# header-only files; sources marked SKIP_UNITY_BUILD_INCLUSION compile on their own, and
# ZARA_UNITY_BUILD=OFF compiles every file on its own.
#
# zara_batched(NAME [SIZE n])   at most n files a batch (ZARA_BATCH_SIZE by default)
set(ZARA_BATCH_SIZE 16)
function(zara_batched name)
    cmake_parse_arguments(ARG "" "SIZE" "" ${ARGN})
    if(NOT ZARA_UNITY_BUILD)
        return()
    endif()
    if(NOT ARG_SIZE)
        set(ARG_SIZE ${ZARA_BATCH_SIZE})
    endif()
    set_target_properties(${name} PROPERTIES ZARA_BATCH_SIZE ${ARG_SIZE})
    set_property(GLOBAL APPEND PROPERTY ZARA_BATCHED ${name})
endfunction()

# Writes the batch files of every target given to zara_batched, once all sources and their
# properties are known: deferred to the end of the top-level CMakeLists.txt.
function(zara_write_batches)
    get_property(targets GLOBAL PROPERTY ZARA_BATCHED)
    foreach(name IN LISTS targets)
        get_target_property(size ${name} ZARA_BATCH_SIZE)
        get_target_property(sources ${name} SOURCES)
        get_target_property(source_dir ${name} SOURCE_DIR)
        get_target_property(binary_dir ${name} BINARY_DIR)
        set(batch_dir "${binary_dir}/${name}_batches")
        set(members)
        foreach(source IN LISTS sources)
            if(source MATCHES "\\$<" OR NOT source MATCHES "\\.(cpp|cc|cxx)$")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE)
            get_source_file_property(alone "${source}" TARGET_DIRECTORY ${name}
                SKIP_UNITY_BUILD_INCLUSION)
            get_source_file_property(header_only "${source}" TARGET_DIRECTORY ${name}
                HEADER_FILE_ONLY)
            if(NOT alone AND NOT header_only)
                list(APPEND members "${source}")
            endif()
        endforeach()
        list(LENGTH members count)
        if(count LESS 2)
            continue()
        endif()
        # As many batches as the size asks for, their files shared out evenly (17 files in
        # batches of at most 16 make batches of 9 and 8, not 16 and 1).
        math(EXPR batches "(${count} + ${size} - 1) / ${size}")
        set(batch_files)
        set(first 0)
        foreach(batch RANGE 1 ${batches})
            math(EXPR last "${count} * ${batch} / ${batches} - 1")
            set(text "// Generated: files of ${name} compiled as one.\n")
            foreach(index RANGE ${first} ${last})
                list(GET members ${index} source)
                file(RELATIVE_PATH relative "${batch_dir}" "${source}")
                string(APPEND text "#include \"${relative}\"\n")
            endforeach()
            math(EXPR first "${last} + 1")
            set(batch_file "${batch_dir}/batch_${batch}.cpp")
            # Written only when its text changes, so that configuring again rebuilds nothing.
            file(CONFIGURE OUTPUT "${batch_file}" CONTENT "${text}" @ONLY)
            list(APPEND batch_files "${batch_file}")
        endforeach()
        target_sources(${name} PRIVATE ${batch_files})
        set_source_files_properties(${batch_files} TARGET_DIRECTORY ${name} PROPERTIES
            SKIP_AUTOGEN ON)
        set_source_files_properties(${members} TARGET_DIRECTORY ${name} PROPERTIES
            HEADER_FILE_ONLY ON)
    endforeach()
endfunction()

# Reports a precompiled header that a compile cannot take.
function(zara_check_pch name)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${name} PRIVATE -Winvalid-pch)
    endif()
endfunction()

# GStreamer's users compile with -pthread (it defines _REENTRANT, which the standard headers
# read); every layer and donor does, so that the targets above the call media and the others
# take the same precompiled header.
function(zara_threads name scope)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${name} ${scope} -pthread)
    endif()
endfunction()

set(zara_pch_core_links Qt6::Core nlohmann_json::nlohmann_json QCoro6::Core)
zara_pch_donor(zara_pch_core LIBRARY HEADERS ${ZARA_PCH_CORE} LINKS ${zara_pch_core_links})
zara_pch_donor(zara_pch_widgets LIBRARY HEADERS ${ZARA_PCH_WIDGETS}
    LINKS ${zara_pch_core_links} Qt6::Gui Qt6::Widgets)

# zara_reuse_pch(TARGET HEADERS...)
#   Gives TARGET the shared precompiled header of its kind when HEADERS is one of the shared sets,
#   its own otherwise.
function(zara_reuse_pch name)
    get_target_property(type ${name} TYPE)
    if(type STREQUAL "EXECUTABLE")
        set(donor zara_pch_test)
        set(headers ${ARGN})
        list(REMOVE_ITEM headers <gtest/gtest.h>)
    else()
        set(donor zara_pch)
        set(headers ${ARGN})
    endif()
    if(headers STREQUAL ZARA_PCH_CORE)
        set(donor ${donor}_core)
    elseif(headers STREQUAL ZARA_PCH_WIDGETS)
        set(donor ${donor}_widgets)
    else()
        target_precompile_headers(${name} PRIVATE ${ARGN})
        return()
    endif()
    if(NOT TARGET ${donor})
        # Tests: executables, with gtest in their header set.
        set(links ${zara_pch_core_links} GTest::gtest)
        if(donor MATCHES "_widgets$")
            list(APPEND links Qt6::Gui Qt6::Widgets)
        endif()
        zara_pch_donor(${donor} EXECUTABLE HEADERS ${ARGN} LINKS ${links})
    endif()
    target_precompile_headers(${name} REUSE_FROM ${donor})
    zara_check_pch(${name})
endfunction()
#
# zara_layer(NAME DIR [EXCLUDE sub ...] LINKS ...)
#   A static library made of every .cpp/.h below DIR (minus the excluded sub-folders), linked with
#   position-independent code so that the shared library `app` can take it whole.
#   Includes are rooted at app/; scripts/layer_check.py (the `layer_check` test) holds each layer
#   to the layers it links, as the table of cmake/ZaraLayerTable.cmake lists them.
#
# With MODULE the layer is a plug-in library (a MODULE library beside libapp, opened on first use
# through PluginLibrary) rather than a static one: it may include the headers of the layers it
# links but must not use their code, or it would carry a second copy of it.
function(zara_layer name dir)
    cmake_parse_arguments(ARG "MODULE" "" "EXCLUDE;LINKS;PCH" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${dir}/*.cpp" "${dir}/*.h" "${dir}/*.qrc")
    foreach(ex IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${dir}/${ex}/")
    endforeach()
    if(NOT sources)
        # A layer that has no code yet still exists, so that the others can link it.
        set(stub "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
        # Written only when its text changes, so that configuring again rebuilds nothing.
        file(CONFIGURE OUTPUT "${stub}"
             CONTENT "namespace { [[maybe_unused]] int ${name}_empty = 0; }\n" @ONLY)
        set(sources "${stub}")
    endif()
    if(ARG_MODULE)
        add_library(${name} MODULE ${sources})
        set_target_properties(${name} PROPERTIES PREFIX "lib"
            LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/app")
        # Only the libraries it calls itself become its dependencies.
        target_link_options(${name} PRIVATE -Wl,--as-needed)
        set_property(GLOBAL APPEND PROPERTY ZARA_PLUGINS ${name})
    else()
        add_library(${name} STATIC ${sources})
        # Each function in a section of its own, which libapp's link places by the start-up
        # order (app/CMakeLists.txt) instead of keeping a batch's functions together.
        if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
            target_compile_options(${name} PRIVATE -ffunction-sections)
        endif()
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/app)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    target_compile_definitions(${name} PUBLIC QT_NO_KEYWORDS)
    zara_threads(${name} PUBLIC)
    zara_hidden_inlines(${name})
    if(ARG_PCH)
        zara_reuse_pch(${name} ${ARG_PCH})
    endif()
    zara_batched(${name})
    # The layer table of the layer check (cmake/ZaraLayerTable.cmake) reads where the layer lives.
    set_target_properties(${name} PROPERTIES ZARA_FOLDER "${dir}" ZARA_EXCLUDE "${ARG_EXCLUDE}")
    set_property(GLOBAL APPEND PROPERTY ZARA_LAYERS ${name})
endfunction()

# zara_feature(NAME LINKS ...)
#   A feature folder app/NAME as two layers: the logic target NAME (records, client, repository,
#   state machines: everything but screens/, no Qt Widgets) and the screens target NAME_screens
#   (the widgets in app/NAME/screens, linking the logic and the UI kit).
function(zara_feature name)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    zara_layer(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}
        EXCLUDE screens
        LINKS ${ARG_LINKS}
        PCH ${ZARA_PCH_CORE})
    zara_layer(${name}_screens ${CMAKE_CURRENT_SOURCE_DIR}/${name}/screens
        LINKS ${name} app_ui
        PCH ${ZARA_PCH_WIDGETS})
endfunction()

# zara_test(NAME DIR [GUI] LINKS ...)
#   One GoogleTest executable made of every *.cpp below DIR (compiled in batches), registered
#   with CTest.
#   GUI tests get a QApplication on the offscreen platform; the others a QCoreApplication.
function(zara_test name dir)
    cmake_parse_arguments(ARG "GUI" "TIMEOUT" "LINKS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    if(ARG_GUI AND "app" IN_LIST ARG_LINKS)
        target_link_libraries(${name} PRIVATE test_main_gui_app)
    elseif(ARG_GUI)
        target_link_libraries(${name} PRIVATE test_main_gui)
    else()
        target_link_libraries(${name} PRIVATE test_main_core)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} test_support GTest::gtest GTest::gmock)
    # The plug-ins the code under test opens on first use.
    get_property(plugins GLOBAL PROPERTY ZARA_PLUGINS)
    if(plugins)
        add_dependencies(${name} ${plugins})
    endif()
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    zara_unoptimised(${name})
    if(ARG_GUI)
        zara_reuse_pch(${name} ${ZARA_PCH_WIDGETS} <gtest/gtest.h>)
    else()
        zara_reuse_pch(${name} ${ZARA_PCH_CORE} <gtest/gtest.h>)
    endif()
    zara_batched(${name})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZARA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# moc reads every file a class header includes, through the whole include path that AUTOMOC gives
# it, the compiler's own folders last: the standard library and /usr/include (nlohmann/json)
# make each header cost about 1.4 s of CPU instead of 0.35 s, for nothing a class declaration
# uses (its output is the same). Every target with AUTOMOC runs moc through a generated script
# that leaves the compiler's folders out; the targets' own folders and Qt's stay.
#
# zara_moc_without_compiler_includes(): for every target made so far; call it once at the end.
function(zara_moc_without_compiler_includes)
    if(NOT TARGET Qt6::moc)
        return()
    endif()
    get_target_property(ZARA_MOC Qt6::moc IMPORTED_LOCATION)
    set(skipped)
    foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        list(APPEND skipped "\"${dir}\"")
    endforeach()
    list(JOIN skipped " " ZARA_MOC_SKIPPED)
    set(script "${PROJECT_BINARY_DIR}/moc-without-compiler-includes")
    configure_file(${PROJECT_SOURCE_DIR}/cmake/moc.sh.in "${script}" @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
        WORLD_READ WORLD_EXECUTE)
    set(folders "${PROJECT_SOURCE_DIR}")
    while(folders)
        list(POP_FRONT folders folder)
        get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
        foreach(name IN LISTS targets)
            get_target_property(automoc ${name} AUTOMOC)
            if(automoc)
                set_property(TARGET ${name} PROPERTY AUTOMOC_EXECUTABLE "${script}")
            endif()
        endforeach()
        get_property(below DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${below})
    endwhile()
endfunction()
