# Sourced by scripts/windows and scripts/web: a static Qt built from Debian
# 13's qt6-base source into the cache, in a Debian 13 system kept there,
# and what their checks share.
# The sourcing script sets top (the checkout) and cache.
# Failures inside $(...) end the script too.
shopt -s inherit_errexit

# What both static Qt builds leave out: the modules, formats, widgets and
# dialogs the program never uses. Less to compile, and less in what users
# download. The unity build compiles Qt in a third less time.
qt_shared_options=(
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_UNITY_BUILD=ON
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF
    # Bulgarian in Cyrillic needs no shaping: the font engines' own glyph
    # lookup lays it out alike. HarfBuzz was a quarter of each build.
    -DFEATURE_harfbuzz=OFF
    # The programs name no file's type: no built-in MIME database (45 KB).
    -DFEATURE_mimetype_database=OFF
    # Images come as pixels and text as plain text.
    -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_jpeg=OFF -DFEATURE_movie=OFF -DFEATURE_pdf=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_style_stylesheet=OFF -DFEATURE_systemtrayicon=OFF -DFEATURE_undocommand=OFF
    -DFEATURE_itemviews=OFF -DFEATURE_filesystemmodel=OFF -DFEATURE_graphicsview=OFF
    -DFEATURE_mainwindow=OFF -DFEATURE_mdiarea=OFF -DFEATURE_calendarwidget=OFF
    -DFEATURE_textbrowser=OFF -DFEATURE_syntaxhighlighter=OFF -DFEATURE_splashscreen=OFF
    -DFEATURE_dial=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_keysequenceedit=OFF
    -DFEATURE_toolbox=OFF -DFEATURE_commandlinkbutton=OFF
    -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF -DFEATURE_inputdialog=OFF
    -DFEATURE_progressdialog=OFF -DFEATURE_errormessage=OFF -DFEATURE_wizard=OFF
    # Nor the widgets the window never shows, text in images or masks
    # guessed from them.
    -DFEATURE_lineedit=OFF -DFEATURE_validator=OFF -DFEATURE_toolbutton=OFF -DFEATURE_menubar=OFF
    -DFEATURE_statusbar=OFF -DFEATURE_sizegrip=OFF -DFEATURE_splitter=OFF -DFEATURE_rubberband=OFF
    -DFEATURE_groupbox=OFF -DFEATURE_progressbar=OFF -DFEATURE_radiobutton=OFF
    -DFEATURE_stackedwidget=OFF -DFEATURE_formlayout=OFF -DFEATURE_standarditemmodel=OFF
    -DFEATURE_whatsthis=OFF -DFEATURE_statustip=OFF -DFEATURE_picture=OFF
    -DFEATURE_image_text=OFF -DFEATURE_image_heuristic_mask=OFF
    # No bill of materials: nothing reads it, and it names PCRE2 even where
    # Qt is built without it.
    -DQT_GENERATE_SBOM=OFF
    # Qt's debug and info messages reach no one who uses the programs: they
    # are left out of its code. Its warnings stay.
    "-DCMAKE_CXX_FLAGS=-DQT_NO_DEBUG_OUTPUT -DQT_NO_INFO_OUTPUT"
)

# Fetches the installed Qt's source package into the folder; prints its tree.
qt_source() {
    local work=$1 version release
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    release=$(. /etc/os-release && echo "$VERSION_CODENAME")
    # A private sources list, so the system's apt configuration stays as it is.
    mkdir -p "$work/apt/lists/partial" "$work/apt/parts"
    echo "deb-src http://deb.debian.org/debian $release main" >"$work/apt/sources.list"
    local apt=(-o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts="$work/apt/parts"
               -o Dir::State::Lists="$work/apt/lists" -o APT::Sandbox::User=root)
    apt-get "${apt[@]}" update -qq
    (cd "$work" && apt-get "${apt[@]}" source -qq --only-source "qt6-base=$version" >/dev/null)
    local source
    source=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*')
    [ -f "$source/CMakeLists.txt" ] && [ -f "$source/LICENSES/LGPL-3.0-only.txt" ] ||
        { echo "static Qt: no whole qt6-base $version source in $work" >&2; return 1; }
    echo "$source"
}

# Qt's styles bring two hundred icons for file dialogs, docks and media
# players: 410 KB of PNG in every program, which no compression shrinks.
# The Windows program shows one of them, the run-time report's critical
# sign; the page, whose Qt reads no PNG, shows the common style's own XPM
# sign instead. The rest are left out of the source tree given for KIND.
trim_qt_source() {
    # The icons kept, by the start of their names, and how many they are.
    local widgets=$1/src/widgets/CMakeLists.txt kept=critical- count=3
    [ "$2" != wasm ] || { kept=none-; count=0; }
    sed -i "/^set(qstyle[a-z0-9_]*_files\$/,/^)\$/{/styles\/images\/$kept/!{/styles\/images\//d}}" "$widgets"
    [ "$(grep -c '"styles/images/' "$widgets")" = "$count" ] ||
        { echo "static Qt: the styles' icons are not listed as expected in $widgets" >&2; return 1; }
}

# Qt builds its Gui module a file at a time on Windows and Linux, for names
# that clash when files share a unit: on Windows two files, which compile
# apart; in the page, none. In batches the module compiles in less than half
# the time.
unify_qt_gui() {
    local gui=$1/src/gui/CMakeLists.txt
    sed -i 's|^    set_target_properties(Gui PROPERTIES UNITY_BUILD OFF).*|    set_source_files_properties(rhi/qrhid3d12.cpp text/windows/qwindowsfontengine.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)|' "$gui"
    grep -q 'qwindowsfontengine.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON' "$gui" ||
        { echo "static Qt: Gui's unity build is not turned off as expected in $gui" >&2; return 1; }
}

# The changes to Qt's source for KIND, in scripts/qt-patches/KIND, each
# saying why at its head: patches, and Python scripts given the source's
# folder; applied in the order of their names.
qt_patches() {
    [ ! -d "$top/scripts/qt-patches/$1" ] ||
        find "$top/scripts/qt-patches/$1" \( -name '*.patch' -o -name '*.py' \) | sort
}

patch_qt_source() {
    local source=$1 kind=$2 change
    for change in $(qt_patches "$kind"); do
        case $change in
            *.patch) patch --quiet --forward -p1 -d "$source" <"$change" ;;
            *.py) python3 "$change" "$source" ;;
        esac || { echo "static Qt: $(basename "$change") does not apply to $source" >&2; return 1; }
    done
}

# Builds Qt from its source into PREFIX for KIND with the cmake options given, in a
# work folder on the cache's disk (too large for the system's /tmp); with
# FETCH_ONLY set, only fetches the source. Qt's licences go with it.
build_static_qt() {
    local prefix=$1 kind=$2 work source
    shift 2
    work=$(mktemp -d "/cache/qt-work-$kind.XXXXXX")
    trap 'rm -rf "$work"; trap - RETURN' RETURN
    source=$(qt_source "$work")
    if [ -n "${FETCH_ONLY:-}" ]; then
        echo "static Qt: with an empty cache, $(basename "$source") is fetched whole; the build is left out"
        return
    fi
    trim_qt_source "$source" "$kind"
    unify_qt_gui "$source"
    patch_qt_source "$source" "$kind"
    cmake -S "$source" -B "$work/build" -G Ninja -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$prefix.new" "$@" >"$work/configure.log" 2>&1 ||
        { tail -40 "$work/configure.log"; return 1; }
    cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" || { tail -40 "$work/build.log"; return 1; }
    rm -rf "$prefix.new"
    cmake --install "$work/build" >/dev/null
    mkdir -p "$prefix.new/share/licenses/qt"
    cp "$source"/LICENSES/{LGPL,GPL}-3.0-only.txt "$prefix.new/share/licenses/qt/"
    mv "$prefix.new" "$prefix"
}

# The static Qt for KIND under a key of what goes into it: the source's
# version, the compiler's, the options, the text of the functions that
# fetch and build it, the files named after the options and KIND's
# patches. Builds it when missing, first removing those of other keys and
# unfinished ones of KIND: the other kind may be building beside it.
# Prints its prefix; with FETCH_ONLY set, only fetches the source.
static_qt() {
    local kind=$1 compiler_version=$2 options=() files=() key qt
    shift 2
    while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    files=("$@")
    key=$( (printf '%s\n' "$(dpkg-query -W -f='${Version}' qt6-base-dev)" "$compiler_version" "${options[@]}"
            declare -f qt_source trim_qt_source unify_qt_gui qt_patches patch_qt_source build_static_qt static_qt
            cat "${files[@]}" $(qt_patches "$kind") /dev/null) | sha256sum | cut -c1-12)
    qt="/cache/qt-$(dpkg-query -W -f='${Version}' qt6-base-dev)-$kind-$compiler_version-$key"
    if [ ! -f "$qt/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
        [ -n "${FETCH_ONLY:-}" ] || echo "Building static Qt for $kind into the cache" >&2
        rm -rf /cache/qt-*-"$kind"-* /cache/qt-work-"$kind".*
        build_static_qt "$qt" "$kind" "${options[@]}" >&2
    fi
    echo "$qt"
}

# The Debian 13 system a build runs in, under the cache, made afresh when a
# week old.
build_system() {
    local system=$1
    if [ ! -f "$system.made" ] || [ -n "$(find "$system.made" -mtime +6)" ]; then
        rm -rf "$system" "$system.made"
        "$top/scripts/debian-system" make trixie "$system"
        touch "$system.made"
    fi
}

# A build tree keeps the toolchain of the Qt it was first made with: emptied
# when the Qt is another.
tree_for_qt() {
    local tree=$1 qt=$2
    if [ "$(cat "$tree/.made-with-qt" 2>/dev/null)" != "$qt" ]; then
        find "$tree" -mindepth 1 -delete
        echo "$qt" >"$tree/.made-with-qt"
    fi
}

# Runs /src/scripts/NAME _inside [OPTION] in the system trixie-NAME of the cache,
# with a cache of Qt builds at /cache and this build root's trees
# build-NAME and build-NAME-tools under /build, given the script's OPTION.
# With --fetch-only, as a machine with an empty cache does, up to Qt's
# source, in a Qt cache of its own.
build_in_system() {
    local name=$1 system="$cache/debian/trixie-$1" qt_cache=$cache fetch_only=
    build_system "$system"
    if [ "${2:-}" = --fetch-only ]; then
        fetch_only=yes
        qt_cache=$(mktemp -d "${TMPDIR:-/tmp}/tarvelin-cache.XXXXXX")
        trap 'rm -rf "$qt_cache"; trap - RETURN' RETURN
    fi
    mkdir -p "$qt_cache" "$root/build-$name" "$root/build-$name-tools"
    "$top/scripts/debian-system" enter "$system" --bind-ro "$top:/src" --bind "$qt_cache:/cache" \
        --bind "$root/build-$name:/build/build-$name" --bind "$root/build-$name-tools:/build/build-$name-tools" \
        --env FETCH_ONLY="$fetch_only" -- "/src/scripts/$name" _inside "${2:-}"
}

# Builds the tools named for the system in /build/build-NAME-tools, where
# they run while the program is cross-built; prints the folder they are in.
build_tools() {
    local name=$1
    shift
    cmake -S /src -B "/build/build-$name-tools" -DBUILD_TESTING=OFF -DTARVELIN_BENCHMARKS=OFF >/dev/null
    cmake --build "/build/build-$name-tools" --target "$@" --parallel "$(nproc)" >/dev/null
    echo "/build/build-$name-tools/app"
}

# A runtime folder of NAME's checks' own, removed when the script ends: the
# accessibility bus of the other platform's checks, running beside these,
# would otherwise take the same socket. No sound server answers there but
# a test's own.
checks_runtime_folder() {
    runtime=$(mktemp -d "${TMPDIR:-/tmp}/tarvelin-$1-checks.XXXXXX")
    trap 'rm -rf "$runtime"' EXIT
    export XDG_RUNTIME_DIR="$runtime" PULSE_SERVER="unix:$runtime/no-sound-server"
}
