# shellcheck shell=bash
# What the fuzz scripts share: building the targets, and one bounded run of
# one target over its corpus. Sourced by smoke.sh and long-run.sh.

fuzz_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=scripts/deps.env
. "${fuzz_root}/scripts/deps.env"

fuzz_targets=(convert liste scan_names bmp jpeg_preview icon)
fuzz_build="${fuzz_root}/build/fuzz"
# The corpus each target grows, kept between runs; the seeds are copied in.
fuzz_corpus="${fuzz_build}/corpus"
# Where a failing run leaves the input that broke the target.
fuzz_artifacts="${fuzz_build}/artifacts"

fuzz_build_targets() {
    if [ ! -f "${VELMORA_LIBJPEG_FUZZ_PREFIX}/lib/libjpeg.a" ]; then
        echo "fuzz: the instrumented libjpeg-turbo is missing; run scripts/setup.sh as root first" >&2
        return 1
    fi
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz
}

# What a target needs beyond the common options. The preview decodes what a
# JPEG's header claims, reduced at most 8 times: a few bytes claiming 65500 x
# 65500 take about 1.5 s of decoding natively and 8 to 18 s under ASan, an
# arithmetic-coded one about 5.6 s natively and 60 to 90 s under ASan (each
# block is decoded from the zeros that follow the data's end), and a
# progressive one up to the preview decoder's 256 MiB. Such a unit is neither
# a hang nor worth keeping as slow, and the quick inputs are preferred so that
# the giants don't take the fuzzer's time. The conversion decodes the whole
# of a claimed picture of up to 2 GiB of bitmap even once its small disk is
# full (a damaged picture must give the decoder's error): about 16 s under
# ASan. A bitmap's run lengths are cheaper: a few bytes claim a picture of
# any size, which the reduction takes as the stream goes, each run costing
# the result pixels it falls on and the rows nothing touches going over in
# one call; the quick inputs are preferred there too.
fuzz_target_options() {
    case "$1" in
        jpeg_preview) echo "-timeout=180 -report_slow_units=30 -entropic_scale_per_exec_time=1" ;;
        convert) echo "-timeout=30 -report_slow_units=30 -entropic_scale_per_exec_time=1" ;;
        bmp) echo "-entropic_scale_per_exec_time=1" ;;
    esac
}

# fuzz_run TARGET SECONDS LOG [libFuzzer options...]: fuzzes TARGET for
# SECONDS over its corpus; the output goes to LOG. Fails when the target broke.
fuzz_run() {
    local target="$1" seconds="$2" log="$3"
    shift 3
    mkdir -p "${fuzz_corpus}/${target}" "${fuzz_artifacts}/${target}"
    cp -n "${fuzz_root}/tests/fuzz/seeds/${target}/"* "${fuzz_corpus}/${target}/" 2>/dev/null || true
    # Big claimed pictures need a few hundred megabytes under ASan; a unit
    # that takes more than 10 s counts as a hang (unless the target says
    # otherwise: its options come after these and win).
    # shellcheck disable=SC2046  # the target's options are words
    "${fuzz_build}/tests/fuzz/fuzz_${target}" \
        -max_total_time="${seconds}" -timeout=10 -rss_limit_mb=2560 -print_final_stats=1 \
        -artifact_prefix="${fuzz_artifacts}/${target}/" $(fuzz_target_options "${target}") "$@" \
        "${fuzz_corpus}/${target}" >"${log}" 2>&1
}

# One line for a finished run: inputs tried, their rate, the corpus, the coverage.
fuzz_summary() {
    local target="$1" log="$2"
    local runs rate cov corpus
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "${log}" | tail -n 1)"
    rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "${log}" | tail -n 1)"
    # Fork mode prints no final stats: its progress lines carry the total so far.
    [ -n "${runs}" ] || runs="$(sed -n 's/^#\([0-9]*\): cov:.*/\1/p' "${log}" | tail -n 1)"
    [ -n "${rate}" ] || rate="$(sed -n 's/^#[0-9]*: cov:.* exec\/s \([0-9]*\) .*/\1/p' "${log}" | tail -n 1)"
    cov="$(grep -o 'cov: [0-9]*' "${log}" | tail -n 1 | cut -d' ' -f2)"
    corpus="$(find "${fuzz_corpus}/${target}" -type f | wc -l)"
    printf '%-12s %10s inputs  %6s/s  coverage %5s  corpus %5s\n' \
        "${target}" "${runs:-?}" "${rate:-?}" "${cov:-?}" "${corpus}"
}
