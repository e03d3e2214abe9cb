#!/usr/bin/env bash
# A bounded fuzzing run of every target, side by side (about a minute in all;
# FUZZ_SECONDS to change it), part of the test command. Prints what each target
# tried; when one breaks, shows its report and where the input was kept.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

seconds="${FUZZ_SECONDS:-60}"
fuzz_build_targets
logs="${fuzz_build}/logs"
mkdir -p "${logs}"

declare -A pid
for target in "${fuzz_targets[@]}"; do
    fuzz_run "${target}" "${seconds}" "${logs}/${target}.log" &
    pid[${target}]=$!
done
status=0
for target in "${fuzz_targets[@]}"; do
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
exit "${status}"
