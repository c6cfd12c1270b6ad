# Fails when a source file differs from what .clang-format makes of it.
#   cmake -DSOURCE_DIR=<root> -DCLANG_FORMAT=<clang-format-14> -P FormatCheck.cmake
# The files are found here rather than through git, so a fresh copy of the tree is checked whole.
if(NOT CLANG_FORMAT OR NOT EXISTS "${CLANG_FORMAT}")
    message(FATAL_ERROR "format_check: clang-format-14 not found; scripts/setup installs it")
endif()

set(sources)
foreach(top app host tests bench)
    file(GLOB_RECURSE found "${SOURCE_DIR}/${top}/*.cpp" "${SOURCE_DIR}/${top}/*.h")
    list(APPEND sources ${found})
endforeach()
list(FILTER sources EXCLUDE REGEX "/node_modules/")
list(SORT sources)
list(LENGTH sources count)

# A few hundred files per call keeps the command line short.
set(failed OFF)
while(sources)
    list(LENGTH sources left)
    if(left GREATER 200)
        list(SUBLIST sources 0 200 batch)
        list(SUBLIST sources 200 -1 sources)
    else()
        set(batch ${sources})
        set(sources)
    endif()
    execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${batch}
        WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        set(failed ON)
    endif()
endwhile()

if(failed)
    message(FATAL_ERROR "format_check: the files named above differ from .clang-format "
        "(fix with: clang-format-14 -i <file>)")
endif()
message(STATUS "format_check: ${count} files match .clang-format")
