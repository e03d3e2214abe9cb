#!/usr/bin/env bash
# A bounded fuzzing run of every target, part of the test command: as many
# side by side as there are cores, each batch for its share of FUZZ_SECONDS
# (a minute by default), so that the whole takes about that long whatever
# the number of targets. A target running alone on a core keeps its units'
# times honest against the hang limit. Prints what each target tried; when
# one breaks, shows its report and where the input was kept.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

seconds="${FUZZ_SECONDS:-60}"
fuzz_build_targets
logs="${fuzz_build}/logs"
mkdir -p "${logs}"

cores="$(nproc)"
batches=$(( (${#fuzz_targets[@]} + cores - 1) / cores ))
share=$(( seconds / batches ))
[ "${share}" -ge 1 ] || share=1
status=0
for (( first = 0; first < ${#fuzz_targets[@]}; first += cores )); do
    batch=("${fuzz_targets[@]:first:cores}")
    declare -A pid=()
    for target in "${batch[@]}"; do
        fuzz_run "${target}" "${share}" "${logs}/${target}.log" &
        pid[${target}]=$!
    done
    for target in "${batch[@]}"; do
        if wait "${pid[${target}]}"; then
            fuzz_summary "${target}" "${logs}/${target}.log"
        else
            status=1
            echo "fuzz: ${target} broke:" >&2
            grep -v '^#\|^INFO\|^stat::' "${logs}/${target}.log" | tail -n 40 >&2
            echo "fuzz: the input is in ${fuzz_artifacts}/${target}/; once mended, keep it under" \
                 "tests/fuzz/regressions/${target}/" >&2
        fi
    done
done
exit "${status}"
