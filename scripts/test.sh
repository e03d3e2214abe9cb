#!/usr/bin/env bash
# Runs every test of Velmora: installs what this machine lacks, builds the
# native build (on the simulated Windows), the same with AddressSanitizer and
# UBSan, and the 32-bit Windows build, then runs the suites, a bounded
# fuzzing run of each fuzz target, the Windows suite under Wine on the real
# Win32 calls, a check that two clones build the same Windows programs and
# installer, then the end-to-end scenarios of the real program under Wine,
# installed as a user installs it too.
#
#   scripts/test.sh           everything, as CI runs it (as root: it installs)
#   scripts/test.sh --quick   the native build and its suites only, for
#                             everyday work: no root, no Wine, no set-up
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

if [ "${1:-}" = "--quick" ]; then
  cmake --preset native >/dev/null
  cmake --build --preset native
  exec ctest --preset native
elif [ $# -gt 0 ]; then
  echo "usage: $0 [--quick]" >&2
  exit 2
fi

bash scripts/setup.sh

for preset in native native-asan win32; do
  echo "== build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
# The installer and the portable zip, which the end-to-end scenarios install.
cmake --build --preset win32 --target dist

status=0
for preset in native native-asan; do
  echo "== tests: $preset"
  ctest --preset "$preset" || status=1
done
# A bounded run of each fuzz target over its corpus.
echo "== fuzz: a bounded run of each target"
bash tests/fuzz/smoke.sh || status=1
# The Windows suite, on the real Win32 calls under Wine; its window tests
# bring their own X display.
echo "== tests: win32"
ctest --preset win32 || status=1
# The same commit built from two clones gives the same Windows programs.
echo "== tests: reproducible build"
bash tests/release/reproducible.sh || status=1
# Velmora.exe as a person uses it, each scenario on its own Xvfb and Wine session.
echo "== tests: end to end"
bash tests/e2e/run-scenarios.sh build/win32 || status=1
exit $status
