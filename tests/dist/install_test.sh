#!/usr/bin/env bash
# The game as a player installs it: `cmake --install` into a prefix of the test's own, and the
# Debian package unpacked into a fresh root folder. Nothing here needs root or touches the
# system's folders.
#
#   install_test.sh desktop BUILD_DIR   launcher entry, metainfo, icons and manual page
#   install_test.sh prefix BUILD_DIR    the installed game plays, moved or not, and names a
#                                       missing assets folder
#   install_test.sh deb BUILD_DIR       the package's dependencies, files, and a game from it
set -euo pipefail

case_name=$1
build=$(cd "$2" && pwd)
app_id=example.gillwick.Gillwick
work=$(mktemp -d "${TMPDIR:-/tmp}/gillwick-install-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

install_into() {
    cmake --install "$build" --prefix "$1" >"$work/install.log" || {
        cat "$work/install.log" >&2
        fail "cmake --install into $1"
    }
}

# Plays 1-1 with the autopilot in a fresh data folder and expects the win.
plays_and_wins() {
    local binary=$1 run=$2
    mkdir -p "$run"
    "$binary" --headless --level 1-1 --bot --seed 3 --data-dir "$run/data" \
        --config "$run/settings.toml" --report "$run/report.json" 2>"$run/stderr.txt" ||
        fail "$binary did not end normally: $(cat "$run/stderr.txt")"
    grep -q '"outcome": "won"' "$run/report.json" ||
        fail "$binary did not win 1-1: $(grep '"outcome"' "$run/report.json")"
}

# --help and --version print to stdout, nothing to stderr, and exit 0.
prints_and_exits() {
    local binary=$1 flag
    for flag in --help --version; do
        "$binary" "$flag" >"$work/out.txt" 2>"$work/err.txt" || fail "$flag exited $?"
        [ -s "$work/out.txt" ] || fail "$flag printed nothing on stdout"
        [ ! -s "$work/err.txt" ] || fail "$flag wrote to stderr: $(cat "$work/err.txt")"
    done
    grep -qx "gillwick $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" \
        "$work/out.txt" || fail "--version printed $(cat "$work/out.txt")"
}

check_desktop() {
    local prefix=$work/prefix share
    install_into "$prefix"
    share=$prefix/share
    desktop-file-validate "$share/applications/$app_id.desktop" ||
        fail "the launcher entry does not validate"
    grep -qx 'Categories=Game;ArcadeGame;' "$share/applications/$app_id.desktop" ||
        fail "the launcher entry is not in Game/ArcadeGame"
    appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" ||
        fail "the metainfo does not validate"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
        "$share/metainfo/$app_id.metainfo.xml" || fail "the metainfo does not launch the entry"

    local icon_name size png
    icon_name=$(sed -n 's/^Icon=//p' "$share/applications/$app_id.desktop")
    for size in 16 22 24 32 48 64 128 256 512; do
        png=$share/icons/hicolor/${size}x${size}/apps/$icon_name.png
        file "$png" | grep -q "PNG image data, $size x $size," ||
            fail "$png is not a $size x $size PNG: $(file "$png")"
    done
    grep -q '<svg' "$share/icons/hicolor/scalable/apps/$icon_name.svg" ||
        fail "no scalable icon"

    local page=$share/man/man6/gillwick.6.gz
    MANWIDTH=100 man --warnings -l "$page" >"$work/man.txt" 2>"$work/man-warnings.txt"
    [ ! -s "$work/man-warnings.txt" ] || fail "the manual page has faults: $(cat "$work/man-warnings.txt")"
    # Every flag the game knows, and every control the settings file can rebind, is in it.
    local flag control
    for flag in $("$prefix/bin/gillwick" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        grep -q -- "$flag" "$work/man.txt" || fail "the manual page does not tell of $flag"
    done
    "$prefix/bin/gillwick" --headless --frames 1 --data-dir "$work/data" \
        --config "$work/settings.toml" 2>/dev/null
    for control in $(sed -n '/^\[keys\]/,/^\[/s/^\([a-z]*\) = .*/\1/p' "$work/settings.toml"); do
        grep -qw -- "$control" "$work/man.txt" || fail "the manual page does not tell of the $control key"
    done
    for code in 0 1 2 3; do
        grep -A30 '^EXIT STATUS' "$work/man.txt" | grep -qE "^ +$code +[A-Z]" ||
            fail "the manual page does not tell of exit code $code"
    done
}

check_prefix() {
    install_into "$work/prefix"
    prints_and_exits "$work/prefix/bin/gillwick"
    plays_and_wins "$work/prefix/bin/gillwick" "$work/run1"

    # Moved as a whole, the install finds its own assets beside the binary.
    mv "$work/prefix" "$work/moved"
    plays_and_wins "$work/moved/bin/gillwick" "$work/run2"

    # Without them it names where it looked, exits 2 and writes nothing.
    mv "$work/moved/share/gillwick" "$work/moved/share/elsewhere"
    local status=0
    "$work/moved/bin/gillwick" --headless --frames 5 --data-dir "$work/run3/data" \
        --config "$work/run3/settings.toml" 2>"$work/err.txt" || status=$?
    [ "$status" -eq 2 ] || fail "a missing assets folder exited $status, not 2"
    grep -qF "$work/moved/share/gillwick" "$work/err.txt" ||
        fail "the message does not name the folder beside the binary: $(cat "$work/err.txt")"
    [ ! -e "$work/run3" ] || fail "a run without assets wrote $(ls -R "$work/run3")"
}

check_deb() {
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" || {
        cat "$work/cpack.log" >&2
        fail "cpack -G DEB"
    }
    local deb
    deb=$(ls "$work"/package/*.deb)
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    # Found by dpkg-shlibdeps in the binary, and the font that no library names.
    for package in libc6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 librsvg2-2 \
        libsqlite3-0 fonts-dejavu-core; do
        grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
    done
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in games"
    # The opener of the privacy page and the feedback mail is wanted, not required.
    [ "$(dpkg-deb -f "$deb" Recommends)" = xdg-utils ] || fail "the package does not recommend xdg-utils"
    dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents.txt"
    for file in ./usr/bin/gillwick ./usr/share/gillwick/levels/1-1.json \
        ./usr/share/gillwick/privacy/en.html ./usr/share/gillwick/privacy/ru.html \
        ./usr/share/gillwick/sounds/bonus_sound.wav "./usr/share/applications/$app_id.desktop" \
        "./usr/share/metainfo/$app_id.metainfo.xml" \
        "./usr/share/icons/hicolor/256x256/apps/$app_id.png" ./usr/share/man/man6/gillwick.6.gz; do
        grep -qxF "$file" "$work/contents.txt" || fail "the package lacks $file"
    done

    # A fresh root of the test's own stands for a clean machine.
    dpkg-deb -x "$deb" "$work/root"
    prints_and_exits "$work/root/usr/bin/gillwick"
    plays_and_wins "$work/root/usr/bin/gillwick" "$work/run"
}

case "$case_name" in
    desktop) check_desktop ;;
    prefix) check_prefix ;;
    deb) check_deb ;;
    *) fail "unknown case $case_name" ;;
esac
echo "PASS: $case_name"
