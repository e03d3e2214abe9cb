# shellcheck shell=bash
# How a Wine prefix is made here, for the set-up's shared prefix and for the
# prefixes the tests make of their own: a 64-bit prefix with WoW64 and Wine's
# fonts, and the end of a prefix's Wine server. Sourced, never run, by
# scripts/setup.sh and by the Wine harness (tests/harness/wine.sh), which
# builds its sessions on it; it defines functions only and needs nothing
# else sourced.

# Wine here doesn't find the fonts of fonts-wine by itself: without them
# "MS Sans Serif" falls back to a wider font that overflows the window's
# controls, and the title bars lose their Marlett buttons. The prefix's own
# font folder is always searched.
wine_fonts=(sserife.fon marlett.ttf tahoma.ttf tahomabd.ttf ms_sans_serif.ttf small_fonts.ttf)

# wine_add_fonts PREFIX: copies those of Wine's fonts that the prefix lacks.
wine_add_fonts() {
    local fonts_dir="$1/drive_c/windows/Fonts" font
    for font in "${wine_fonts[@]}"; do
        if [ ! -e "${fonts_dir}/${font}" ] && [ -e "/usr/share/wine/fonts/${font}" ]; then
            mkdir -p "${fonts_dir}"
            cp "/usr/share/wine/fonts/${font}" "${fonts_dir}/"
        fi
    done
}

# wine_stop_server PREFIX: ends every program of PREFIX and its Wine server,
# if one runs; a server of another prefix is left alone.
wine_stop_server() { WINEPREFIX="$1" wineserver -k >/dev/null 2>&1 || true; }

# wine_make_prefix DIR [LOG]: a new 64-bit prefix with WoW64 in DIR, in place
# of whatever was there, with Wine's fonts; wineboot's output goes to LOG.
wine_make_prefix() {
    local dir="$1" log="${2:-/dev/null}"
    if [ -d "${dir}" ]; then
        # A half-made prefix from an interrupted run: stop its server, start over.
        wine_stop_server "${dir}"
        rm -rf "${dir}"
    fi
    mkdir -p "$(dirname "${dir}")"
    # No display and no mscoree or mshtml: no offer to install Mono or Gecko.
    # wineserver -w waits until wineboot and everything it started are done.
    if ! WINEPREFIX="${dir}" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY='' \
        sh -c 'wineboot -u </dev/null && wineserver -w' >"${log}" 2>&1 ||
        [ ! -f "${dir}/system.reg" ] || [ ! -d "${dir}/drive_c/windows/syswow64" ]; then
        echo "wine-prefix: wineboot made no 64-bit prefix with WoW64 in ${dir} (see ${log})" >&2
        return 1
    fi
    wine_add_fonts "${dir}"
}
