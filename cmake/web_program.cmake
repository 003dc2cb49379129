# A program for a browser's page (Qt for WebAssembly): beside its .js and
# .wasm, a page of its own, made from the project's once the program is
# linked, and given the picture of its first frame where it has one, drawn
# at the pixels a window's pixel given.
#
#   tarvelin_web_program(target [FIRST_FRAME picture.png FIRST_FRAME_SCALE pixels])
function(tarvelin_web_program target)
    if(NOT EMSCRIPTEN)
        return()
    endif()
    tarvelin_leave_out_page_plugin_fonts()
    cmake_parse_arguments(PARSE_ARGV 1 web "" "FIRST_FRAME;FIRST_FRAME_SCALE" "")
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${target}.page.html)
    add_custom_command(OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${PROJECT_SOURCE_DIR}/app/web/index.html.in -DOUTPUT=${page}
            -DTARVELIN_WEB_SITE=${TARVELIN_WEB_SITE} -DTARVELIN_WEB_PROGRAM=${target}
            -DWASM=$<TARGET_FILE_DIR:${target}>/${target}.wasm -DFIRST_FRAME=${web_FIRST_FRAME}
            -DFIRST_FRAME_SCALE=${web_FIRST_FRAME_SCALE}
            -P ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake
        DEPENDS ${target} ${web_FIRST_FRAME} ${PROJECT_SOURCE_DIR}/app/web/index.html.in
            ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake ${PROJECT_SOURCE_DIR}/runtime/platforms/web/page_names.cmake
        COMMENT "Writing the page of ${target}" VERBATIM)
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
