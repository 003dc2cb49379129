# A Windows program that runs from wherever it is put: a GUI program, not a
# console one, with MinGW's C and C++ runtimes linked in, so that it needs no
# DLL but Windows' own. A release carries no symbol table: no Windows
# debugger reads MinGW's, and it was three fifths of the file.
function(tarvelin_windows_program target)
    if(WIN32)
        set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
    endif()
    if(MINGW)
        target_link_options(${target} PRIVATE -static $<$<CONFIG:Release>:-s>)
    endif()
endfunction()
