# Writes a program's page from its template, with what is known only once
# the program is linked: the names its .js and .wasm are served under, which
# carry their contents' hash, with those files copied to FILES_DIR under
# them (and compressed with gzip and brotli there, given BROTLI); the size
# of its .wasm, which the page's progress counts against (a server that
# compresses on the fly sends no length of its own); and the window's size,
# from the picture of its first frame drawn at FIRST_FRAME_SCALE pixels a
# window's pixel, where it has one; and the names it shares with the
# program, from the page room's list.
#
#   cmake -DTEMPLATE=... -DOUTPUT=... -DTARVELIN_WEB_SITE=... -DTARVELIN_WEB_PROGRAM=name
#         -DJS=path -DWASM=path -DFILES_DIR=folder [-DBROTLI=brotli]
#         [-DFIRST_FRAME=picture.png -DFIRST_FRAME_SCALE=pixels] -P web_page.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../runtime/platforms/web/page_names.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/web_served_names.cmake)
# An earlier build's copies would be served beside these.
file(GLOB earlier ${FILES_DIR}/${TARVELIN_WEB_PROGRAM}.*.js* ${FILES_DIR}/${TARVELIN_WEB_PROGRAM}.*.wasm*)
if(earlier)
    file(REMOVE ${earlier})
endif()
set(program_files ${JS} ${WASM})
set(served_names TARVELIN_WEB_PROGRAM_JS TARVELIN_WEB_PROGRAM_WASM)
foreach(file name IN ZIP_LISTS program_files served_names)
    tarvelin_served_name(${file} ${name})
    set(served ${${name}})
    file(COPY_FILE ${file} ${FILES_DIR}/${served})
    if(BROTLI)
        execute_process(COMMAND gzip -9 --no-name --force --keep ${FILES_DIR}/${served} COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND ${BROTLI} --best --force --keep ${FILES_DIR}/${served} COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
file(SIZE ${WASM} TARVELIN_WEB_PROGRAM_BYTES)
set(TARVELIN_WEB_FIRST_FRAME "")
set(TARVELIN_WEB_WINDOW_WIDTH 0)
set(TARVELIN_WEB_WINDOW_HEIGHT 0)
if(FIRST_FRAME)
    get_filename_component(TARVELIN_WEB_FIRST_FRAME ${FIRST_FRAME} NAME)
    # A lossless WebP's width and height less one, 14 bits each, in the
    # little-endian word after its chunk's header and signature byte.
    file(READ ${FIRST_FRAME} header HEX LIMIT 25)
    if(NOT header MATCHES "^52494646........574542505650384c........2f(..)(..)(..)(..)$")
        message(FATAL_ERROR "${FIRST_FRAME} is no lossless WebP")
    endif()
    set(word "0x${CMAKE_MATCH_4}${CMAKE_MATCH_3}${CMAKE_MATCH_2}${CMAKE_MATCH_1}")
    math(EXPR TARVELIN_WEB_WINDOW_WIDTH "((${word} & 0x3fff) + 1) / ${FIRST_FRAME_SCALE}")
    math(EXPR TARVELIN_WEB_WINDOW_HEIGHT "(((${word} >> 14) & 0x3fff) + 1) / ${FIRST_FRAME_SCALE}")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
