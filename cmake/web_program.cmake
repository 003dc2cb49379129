# A program for a browser's page (Qt for WebAssembly): a page of its own,
# made from the project's once the program is linked, with its .js and
# .wasm under the names the page asks for, which carry their contents' hash
# (in FILES_DIR, the binary folder unless given; compressed too with
# COMPRESSED), and given the picture of its first frame where it has one,
# drawn at the pixels a window's pixel given.
#
#   tarvelin_web_program(target [FILES_DIR folder] [COMPRESSED]
#                        [FIRST_FRAME picture.png FIRST_FRAME_SCALE pixels])
function(tarvelin_web_program target)
    if(NOT EMSCRIPTEN)
        return()
    endif()
    tarvelin_leave_out_page_plugin_fonts()
    cmake_parse_arguments(PARSE_ARGV 1 web "COMPRESSED" "FILES_DIR;FIRST_FRAME;FIRST_FRAME_SCALE" "")
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${target}.page.html)
    if(NOT web_FILES_DIR)
        set(web_FILES_DIR ${CMAKE_CURRENT_BINARY_DIR})
    endif()
    set(compress)
    if(web_COMPRESSED)
        find_program(TARVELIN_BROTLI brotli REQUIRED)
        set(compress -DBROTLI=${TARVELIN_BROTLI})
    endif()
    set(built $<TARGET_FILE_DIR:${target}>/${target})
    add_custom_command(OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${web_FILES_DIR}
        COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${PROJECT_SOURCE_DIR}/app/web/index.html.in -DOUTPUT=${page}
            -DTARVELIN_WEB_SITE=${TARVELIN_WEB_SITE} -DTARVELIN_WEB_PROGRAM=${target}
            -DJS=${built}.js -DWASM=${built}.wasm -DFILES_DIR=${web_FILES_DIR} ${compress}
            -DFIRST_FRAME=${web_FIRST_FRAME} -DFIRST_FRAME_SCALE=${web_FIRST_FRAME_SCALE}
            -P ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake
        DEPENDS ${target} ${web_FIRST_FRAME} ${PROJECT_SOURCE_DIR}/app/web/index.html.in
            ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake ${PROJECT_SOURCE_DIR}/cmake/web_served_names.cmake
            ${PROJECT_SOURCE_DIR}/runtime/platforms/web/page_names.cmake
        COMMENT "Writing the page of ${target} and its files under their served names" VERBATIM)
    add_custom_target(${target}_page ALL DEPENDS ${page})
endfunction()

# Qt's page plugin brings fonts of its own, DejaVu Sans and Sans Mono: a
# megabyte that compresses no further, which a page drawn in the font it is
# given never draws. The object that registers their resource stays out of
# the link, and with it the resource.
function(tarvelin_leave_out_page_plugin_fonts)
    set(plugin Qt6::QWasmIntegrationPlugin)
    get_target_property(linked ${plugin} INTERFACE_LINK_LIBRARIES)
    foreach(item IN LISTS linked)
        if(item MATCHES "^${plugin}_resources_[0-9]+$")
            get_target_property(objects ${item} IMPORTED_OBJECTS_RELEASE)
            if(objects MATCHES "qrc_wasmfonts_init")
                set(fonts ${item})
            endif()
        endif()
    endforeach()
    if(NOT fonts)
        return()
    endif()
    foreach(property INTERFACE_LINK_LIBRARIES INTERFACE_LINK_OPTIONS INTERFACE_SOURCES)
        get_target_property(value ${plugin} ${property})
        if(value)
            list(FILTER value EXCLUDE REGEX "${fonts}")
            set_target_properties(${plugin} PROPERTIES ${property} "${value}")
        endif()
    endforeach()
endfunction()
