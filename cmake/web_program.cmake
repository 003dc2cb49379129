# A program for a browser's page (Qt for WebAssembly): beside its .js and
# .wasm, a page of its own, made from the project's.
function(tarvelin_web_program target)
    if(NOT EMSCRIPTEN)
        return()
    endif()
    set(TARVELIN_WEB_PROGRAM ${target})
    configure_file(${PROJECT_SOURCE_DIR}/app/web/index.html.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.page.html @ONLY)
endfunction()
