# Writes the dynamic list that libapp links with: the data symbols of its layer archives that
# other libraries and programs must share with it, so that the dynamic loader still binds them to
# one definition in the whole process (the static variables of inline functions and templates,
# process-wide instances, meta-objects). Whatever the list leaves out is bound inside the library
# when it is linked, without a look-up at start: its own functions, and its type information and
# virtual tables, which a copy of them elsewhere never needs to be identical to (type information
# is compared by name).
#
#   cmake -DNM=<nm> -DARCHIVES=<archive|archive|...> -DOUTPUT=<file> -P ZaraDynamicList.cmake
cmake_minimum_required(VERSION 3.20)
string(REPLACE "|" ";" archives "${ARCHIVES}")
execute_process(COMMAND "${NM}" -g --defined-only -f posix ${archives}
    OUTPUT_FILE "${OUTPUT}.symbols" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm could not list the layers' symbols: ${errors}")
endif()
# nm's POSIX lines are "name type value size"; data is D/B/R/G/S/C (initialised, zeroed,
# read-only, small, common), V/v (weak) and u (unique).
file(STRINGS "${OUTPUT}.symbols" lines REGEX "^[^ ]+ [DBRGSCVvu] ")
set(names)
foreach(line IN LISTS lines)
    string(REGEX REPLACE " .*" "" name "${line}")
    if(NOT name MATCHES "^_ZT[ISV]")
        list(APPEND names "${name}")
    endif()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(body "")
foreach(name IN LISTS names)
    string(APPEND body "  \"${name}\";\n")
endforeach()
file(WRITE "${OUTPUT}.new" "{\n${body}};\n")
file(REMOVE "${OUTPUT}.symbols")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
