#!/usr/bin/env bash
# Prepares a Debian 12 (bookworm) x86_64 machine for building and testing Velmora:
#   - Debian packages (native toolchain, MinGW i686 cross toolchain, Wine, X tools,
#     NSIS and zip for the installer and the portable zip)
#   - qemu-i386 (from bookworm-backports) through binfmt_misc where the kernel
#     cannot run 32-bit x86 code, which Wine needs for 32-bit Windows programs
#   - libjpeg-turbo cross-built as a static library for 32-bit Windows, and
#     built again natively with clang's fuzzing and sanitizer instrumentation
#   - a Wine prefix (64-bit with WoW64) for running the Windows binaries
#
# Run as root. Safe to run again: every step is skipped when already done, and
# a run with nothing to do takes a second or two. Long outputs go to
# ${VELMORA_DEPS}/logs.
set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/deps.env
. "${repo_root}/scripts/deps.env"
# shellcheck source=scripts/wine-prefix.sh
. "${repo_root}/scripts/wine-prefix.sh"

packages=(
    cmake ninja-build g++ googletest libgtest-dev time
    libjpeg62-turbo-dev libjpeg-turbo-progs
    g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix
    mingw-w64-i686-dev binutils-mingw-w64-i686 nasm
    wine wine32:i386 wine64 fonts-wine
    xvfb xauth x11-utils xdotool imagemagick libx11-dev libxfixes-dev
    dpkg-dev clang libclang-rt-14-dev llvm
    nsis zip unzip
)

# Bump when the libjpeg-turbo recipe below changes, to force a rebuild.
libjpeg_stamp_text="libjpeg-turbo ${VELMORA_LIBJPEG_VERSION} i686-w64-mingw32 static simd jpeg62 Release recipe-1"
libjpeg_fuzz_stamp_text="libjpeg-turbo ${VELMORA_LIBJPEG_VERSION} x86_64 clang static simd jpeg62 fuzzer-no-link,address,undefined recipe-1"
wineprefix_stamp_text="wineprefix win64 wow64 recipe-1"

# qemu-user comes from bookworm-backports: with bookworm's 7.2 every start of
# a 32-bit Wine process costs about a minute of CPU in qemu's page bookkeeping
# (Wine reserves most of the 32-bit address space); with 10.x about a second.
qemu_min_version=1:9.1
osslsigncode_min_version=2.9

src_list=/etc/apt/sources.list.d/velmora-src.sources
src_list_text='Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg'

# Backports are pinned low by apt (NotAutomatic): only packages asked for as
# NAME/bookworm-backports come from there.
backports_list=/etc/apt/sources.list.d/velmora-backports.sources
backports_list_text='Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm-backports
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg'

binfmt_dir=/proc/sys/fs/binfmt_misc
binfmt_entry=':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386:F'

step() { printf 'setup: %s\n' "$*"; }
die() { printf 'setup: error: %s\n' "$*" >&2; exit 1; }

# Runs a command with its output sent to a log file; on failure shows the
# tail of the log and where to find it.
logged() {
    local log="$1"; shift
    mkdir -p "${VELMORA_DEPS_LOGS}"
    if ! "$@" >"${log}" 2>&1; then
        tail -n 25 "${log}" >&2 || true
        die "'$*' failed; full log: ${log}"
    fi
}

apt_update() {
    step "apt-get update"
    logged "${VELMORA_DEPS_LOGS}/apt-update.log" apt-get update
    apt_updated=1
}

# Fetches the Debian source of libjpeg-turbo into ${VELMORA_DEPS_SRC}/libjpeg-turbo
# unless it is there; sets libjpeg_src_dir.
libjpeg_source() {
    local work="${VELMORA_DEPS_SRC}/libjpeg-turbo"
    libjpeg_src_dir="${work}/libjpeg-turbo-${VELMORA_LIBJPEG_VERSION}"
    [ -f "${libjpeg_src_dir}/CMakeLists.txt" ] && return
    rm -rf "${work}"
    mkdir -p "${work}" "${VELMORA_DEPS_LOGS}"
    # The deb-src entry may exist without its index having been fetched yet.
    if [ "${apt_updated}" -eq 0 ] && ! apt-cache showsrc libjpeg-turbo 2>/dev/null | grep -q '^Package:'; then
        apt_update
    fi
    # Same Debian revision as the native headers when the mirror still has it.
    local native_version fetch_log
    native_version="$(dpkg-query -W -f='${source:Version}' libjpeg62-turbo-dev)"
    fetch_log="${VELMORA_DEPS_LOGS}/libjpeg-turbo-source.log"
    # APT::Sandbox::User=root: the _apt user cannot write into this root-owned directory.
    if ! (cd "${work}" && apt-get -o APT::Sandbox::User=root source "libjpeg-turbo=${native_version}") >"${fetch_log}" 2>&1; then
        step "libjpeg-turbo ${native_version} source not available, taking the current one"
        rm -rf "${work}" && mkdir -p "${work}"
        logged "${fetch_log}" sh -c "cd '${work}' && apt-get -o APT::Sandbox::User=root source libjpeg-turbo"
    fi
    libjpeg_src_dir="${work}/libjpeg-turbo-${VELMORA_LIBJPEG_VERSION}"
    [ -f "${libjpeg_src_dir}/CMakeLists.txt" ] || die "expected ${libjpeg_src_dir} from 'apt-get source libjpeg-turbo' (see ${fetch_log})"
}

# build_libjpeg mingw|fuzz: libjpeg-turbo as a static library with its
# headers, in one of its two configurations, unless its prefix's stamp says
# it is there already:
#   mingw  cross-built for 32-bit Windows, the tools (djpeg.exe, which
#          bench/bench-win32.sh times) installed too;
#   fuzz   built natively with clang, its code instrumented for libFuzzer's
#          coverage and for ASan and UBSan, so that the fuzzers find their
#          way into the decoder and catch its faults too; the library alone,
#          as the tools would need the fuzzer's main.
build_libjpeg() {
    local config="$1" prefix stamp_text what options target install
    case "${config}" in
        mingw)
            prefix="${VELMORA_LIBJPEG_PREFIX}"
            stamp_text="${libjpeg_stamp_text}"
            what="for i686-w64-mingw32"
            options=(-DCMAKE_TOOLCHAIN_FILE="${repo_root}/cmake/toolchain-mingw-i686.cmake"
                -DCMAKE_BUILD_TYPE=Release)
            target=all
            install=all
            ;;
        fuzz)
            prefix="${VELMORA_LIBJPEG_FUZZ_PREFIX}"
            stamp_text="${libjpeg_fuzz_stamp_text}"
            what="instrumented for fuzzing"
            options=(-DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE=RelWithDebInfo
                -DCMAKE_C_FLAGS="-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined"
                -DCMAKE_C_FLAGS_RELWITHDEBINFO="" -DWITH_TURBOJPEG=0)
            target=jpeg-static
            install=library
            ;;
        *) die "no libjpeg-turbo configuration ${config}" ;;
    esac
    local stamp="${prefix}/.velmora-stamp"
    if [ -f "${prefix}/lib/libjpeg.a" ] && [ -f "${stamp}" ] && [ "$(cat "${stamp}")" = "${stamp_text}" ]; then
        return 0
    fi

    step "building libjpeg-turbo ${VELMORA_LIBJPEG_VERSION} ${what} (about a minute)"
    local start=${SECONDS} build_dir="${VELMORA_DEPS_SRC}/libjpeg-turbo/build-${config}"
    local log="${VELMORA_DEPS_LOGS}/libjpeg-turbo-${config}"
    libjpeg_source
    rm -rf "${build_dir}" "${prefix}"
    logged "${log}-configure.log" cmake -S "${libjpeg_src_dir}" -B "${build_dir}" -G Ninja "${options[@]}" \
        -DCMAKE_INSTALL_PREFIX="${prefix}" \
        -DCMAKE_ASM_NASM_COMPILER=nasm \
        -DENABLE_SHARED=0 -DENABLE_STATIC=1 \
        -DWITH_SIMD=1 -DREQUIRE_SIMD=1 \
        -DWITH_JPEG7=0 -DWITH_JPEG8=0 -DWITH_JAVA=0
    grep -q 'SIMD extensions: .* (WITH_SIMD = 1)' "${log}-configure.log" \
        || die "libjpeg-turbo configured without SIMD; see ${log}-configure.log"
    logged "${log}-build.log" cmake --build "${build_dir}" --target "${target}" --parallel "$(nproc)"
    if [ "${install}" = all ]; then
        logged "${log}-install.log" cmake --install "${build_dir}"
    else
        mkdir -p "${prefix}/lib" "${prefix}/include"
        cp "${build_dir}/libjpeg.a" "${prefix}/lib/"
        cp "${libjpeg_src_dir}/jpeglib.h" "${libjpeg_src_dir}/jmorecfg.h" "${libjpeg_src_dir}/jerror.h" \
            "${build_dir}/jconfig.h" "${prefix}/include/"
    fi
    local f
    for f in include/jpeglib.h include/jconfig.h include/jmorecfg.h include/jerror.h lib/libjpeg.a; do
        [ -f "${prefix}/${f}" ] || die "libjpeg-turbo's install in ${prefix} lacks ${f}"
    done
    printf '%s\n' "${stamp_text}" >"${stamp}"
    step "libjpeg-turbo installed in ${prefix} ($((SECONDS - start)) s)"
}

# Everything runs from main(), so bash has read the whole file before it
# starts: editing this script while it runs cannot derail it.
main() {
    [ "$(id -u)" -eq 0 ] || die "run as root"

    apt_updated=0
    need_update=0

    # --- apt sources and architectures -------------------------------------------

    if [ ! -f "${src_list}" ] || [ "$(cat "${src_list}")" != "${src_list_text}" ]; then
        step "writing ${src_list}"
        printf '%s\n' "${src_list_text}" >"${src_list}"
        need_update=1
    fi

    if [ ! -f "${backports_list}" ] || [ "$(cat "${backports_list}")" != "${backports_list_text}" ]; then
        step "writing ${backports_list}"
        printf '%s\n' "${backports_list_text}" >"${backports_list}"
        need_update=1
    fi

    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        step "dpkg --add-architecture i386"
        dpkg --add-architecture i386
        need_update=1
    fi

    # --- packages -----------------------------------------------------------------

    # One dpkg-query for the lot; unknown packages are simply absent from its output.
    # Lines are "name:arch status" whatever the package's Multi-Arch kind.
    native_arch="$(dpkg --print-architecture)"
    installed="$(dpkg-query -W -f='${Package}:${Architecture} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)"
    missing=()
    for p in "${packages[@]}"; do
        case "${p}" in
            *:*) grep -qxF "${p} installed" <<<"${installed}" ;;
            *) grep -qxF -e "${p}:${native_arch} installed" -e "${p}:all installed" <<<"${installed}" ;;
        esac || missing+=("${p}")
    done
    qemu_version="$(dpkg-query -W -f='${db:Status-Status} ${Version}' qemu-user 2>/dev/null || true)"
    if [[ "${qemu_version}" != "installed "* ]] \
        || ! dpkg --compare-versions "${qemu_version#installed }" ge "${qemu_min_version}"; then
        missing+=(qemu-user/bookworm-backports)
    fi
    # osslsigncode signs a release; bookworm-backports' 2.9 is the one the
    # reproducible signed build was proven with.
    ossl_version="$(dpkg-query -W -f='${db:Status-Status} ${Version}' osslsigncode 2>/dev/null || true)"
    if [[ "${ossl_version}" != "installed "* ]] \
        || ! dpkg --compare-versions "${ossl_version#installed }" ge "${osslsigncode_min_version}"; then
        missing+=(osslsigncode/bookworm-backports)
    fi

    if [ "${#missing[@]}" -gt 0 ] || [ "${need_update}" -eq 1 ]; then
        apt_update
    fi
    if [ "${#missing[@]}" -gt 0 ]; then
        step "installing ${missing[*]}"
        logged "${VELMORA_DEPS_LOGS}/apt-install.log" \
            env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y --no-install-recommends "${missing[@]}"
    fi

    # --- 32-bit x86 programs through qemu, where the kernel cannot run them --------

    # binfmt_misc entries live until reboot. With the F flag the kernel keeps
    # the qemu binary it opened at registration, so the entry is made again
    # after a reboot or when qemu-user changed; the stamp records both.
    binfmt_stamp=/run/velmora/binfmt-qemu-i386.stamp
    binfmt_stamp_text="$(cat /proc/sys/kernel/random/boot_id) $(dpkg-query -W -f='${Version}' qemu-user)"
    if [ -e "${binfmt_dir}/qemu-i386" ] && [ -f "${binfmt_stamp}" ] \
        && [ "$(cat "${binfmt_stamp}")" = "${binfmt_stamp_text}" ]; then
        if [ "$(head -n 1 "${binfmt_dir}/qemu-i386")" != enabled ]; then
            step "enabling binfmt_misc entry qemu-i386"
            echo 1 >"${binfmt_dir}/qemu-i386"
        fi
    elif [ -e "${binfmt_dir}/qemu-i386" ] || ! /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
        step "registering /usr/bin/qemu-i386 for 32-bit x86 programs (binfmt_misc)"
        [ -x /usr/bin/qemu-i386 ] || die "/usr/bin/qemu-i386 missing (package qemu-user)"
        mountpoint -q "${binfmt_dir}" || mount -t binfmt_misc binfmt_misc "${binfmt_dir}"
        [ ! -e "${binfmt_dir}/qemu-i386" ] || echo -1 >"${binfmt_dir}/qemu-i386"
        # i386 ELF executables and shared objects; F: the interpreter is opened
        # now, so it also works inside other mount namespaces and chroots.
        echo "${binfmt_entry}" >"${binfmt_dir}/register"
        /lib/ld-linux.so.2 --version >/dev/null 2>&1 \
            || die "32-bit x86 programs still cannot run after registering qemu-i386"
        mkdir -p "$(dirname "${binfmt_stamp}")"
        printf '%s\n' "${binfmt_stamp_text}" >"${binfmt_stamp}"
    fi

    # --- libjpeg-turbo, for Windows and for the fuzz targets -------------------------

    build_libjpeg mingw
    build_libjpeg fuzz

    # --- Wine prefix ----------------------------------------------------------------

    wineprefix_stamp="${VELMORA_WINEPREFIX}/.velmora-stamp"
    if [ ! -f "${wineprefix_stamp}" ] || [ "$(cat "${wineprefix_stamp}")" != "${wineprefix_stamp_text}" ]; then
        step "creating Wine prefix ${VELMORA_WINEPREFIX} (about half a minute)"
        start=${SECONDS}
        mkdir -p "${VELMORA_DEPS_LOGS}"
        wine_make_prefix "${VELMORA_WINEPREFIX}" "${VELMORA_DEPS_LOGS}/wineboot.log" || die "no Wine prefix"
        printf '%s\n' "${wineprefix_stamp_text}" >"${wineprefix_stamp}"
        step "Wine prefix ready ($((SECONDS - start)) s)"
    fi
    # A prefix made before the fonts were part of it gets them too.
    wine_add_fonts "${VELMORA_WINEPREFIX}"
}

main "$@"; exit
