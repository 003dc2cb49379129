# A static link puts Qt and MinGW's runtimes inside Tarvelin.exe, so the zip
# carries their licences and says where their sources are to be had.
set(TARVELIN_QT_SOURCE "Qt ${Qt6_VERSION}" CACHE STRING
    "Where the Qt that is linked in comes from, as the notice names it")
set(qt_licences "${QT6_INSTALL_PREFIX}/share/licenses/qt")
foreach(licence LGPL-3.0-only GPL-3.0-only)
    if(NOT EXISTS "${qt_licences}/${licence}.txt")
        message(FATAL_ERROR "${qt_licences}/${licence}.txt is missing: a static Qt built by scripts/windows has it")
    endif()
    install(FILES "${qt_licences}/${licence}.txt" DESTINATION licences RENAME Qt-${licence}.txt)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/app/windows/NOTICE.txt.in NOTICE.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/NOTICE.txt DESTINATION .)
# Debian's record of the MinGW-w64 runtime's and GCC's runtime licences.
foreach(record mingw-w64-x86-64-dev gcc-mingw-w64-base)
    if(EXISTS /usr/share/doc/${record}/copyright)
        install(FILES /usr/share/doc/${record}/copyright DESTINATION licences RENAME ${record}-copyright.txt)
    endif()
endforeach()
