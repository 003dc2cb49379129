# Writes the page's service worker from its template: the files it keeps, by
# their names in the served folder (the program's under their served names),
# and a hash of all their contents, which names the release.
#
#   cmake -DTEMPLATE=... -DOUTPUT=... -DNAMES=a|b -DFILES=path-a|path-b -DPROGRAM_FILES=path|path
#         -P service_worker.cmake
include(${CMAKE_CURRENT_LIST_DIR}/web_served_names.cmake)
string(REPLACE "|" ";" NAMES "${NAMES}")
string(REPLACE "|" ";" FILES "${FILES}")
string(REPLACE "|" ";" PROGRAM_FILES "${PROGRAM_FILES}")
foreach(file IN LISTS PROGRAM_FILES)
    tarvelin_served_name(${file} served)
    list(APPEND NAMES ${served})
    list(APPEND FILES ${file})
endforeach()
set(contents "")
set(quoted "")
foreach(name file IN ZIP_LISTS NAMES FILES)
    file(SHA256 ${file} hash)
    string(APPEND contents "${name} ${hash}\n")
    list(APPEND quoted "\"${name}\"")
endforeach()
string(SHA256 TARVELIN_WEB_FILES_HASH "${contents}")
string(SUBSTRING ${TARVELIN_WEB_FILES_HASH} 0 16 TARVELIN_WEB_FILES_HASH)
list(JOIN quoted ", " TARVELIN_WEB_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
