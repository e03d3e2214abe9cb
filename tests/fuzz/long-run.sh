#!/usr/bin/env bash
# A long fuzzing run: each target in turn for SECONDS (an hour by default),
# on every core (libFuzzer's fork mode), growing the corpus kept in
# build/fuzz/corpus. Inputs that break a target are kept in build/fuzz/artifacts.
#
#   tests/fuzz/long-run.sh                 # every target, an hour each
#   tests/fuzz/long-run.sh 600 convert     # the conversion for ten minutes
set -euo pipefail
. "$(dirname "$0")/lib.sh"

seconds="${1:-3600}"
shift || true
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=("${fuzz_targets[@]}")

fuzz_build_targets
logs="${fuzz_build}/logs"
mkdir -p "${logs}"
status=0
for target in "${targets[@]}"; do
    echo "fuzz: ${target} for ${seconds} s on $(nproc) cores"
    fuzz_run "${target}" "${seconds}" "${logs}/${target}-long.log" -fork="$(nproc)" -ignore_crashes=1 || status=1
    fuzz_summary "${target}" "${logs}/${target}-long.log"
    if compgen -G "${fuzz_artifacts}/${target}/*" >/dev/null; then
        status=1
        echo "fuzz: ${target} broke; inputs kept in ${fuzz_artifacts}/${target}/" >&2
    fi
done
exit "${status}"
