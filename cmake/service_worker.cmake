# Writes the page's service worker from its template: the files it keeps, by
# their names in the served folder, and a hash of all their contents.
#
#   cmake -DTEMPLATE=... -DOUTPUT=... -DNAMES=a|b -DFILES=path-a|path-b -P service_worker.cmake
string(REPLACE "|" ";" NAMES "${NAMES}")
string(REPLACE "|" ";" FILES "${FILES}")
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
