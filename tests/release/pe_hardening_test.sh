#!/usr/bin/env bash
# Checks a shipped Windows program: ASLR and DEP asked for, the relocations
# ASLR needs kept, no section both writable and executable, the whole 4 GiB
# asked for, no symbol table, and the stack protector in use. Without
# symbols, the protector shows by its failure routine: the code that loads
# its message "*** stack smashing detected ***", which the protected
# functions call. The program's symbols file must name that routine
# __stack_chk_fail, at the same address: the two belong together.
#
#   tests/release/pe_hardening_test.sh OBJDUMP PROGRAM.exe SYMBOLS.debug
set -euo pipefail
objdump="${1:?usage: pe_hardening_test.sh OBJDUMP PROGRAM.exe SYMBOLS.debug}"
program="${2:?}" symbols="${3:?}"
nm="${objdump%objdump}nm"
failed=0
fail() { echo "hardening: ${program##*/}: $*" >&2; failed=1; }

headers="$("${objdump}" -p -h "${program}")"
for flag in DYNAMIC_BASE NX_COMPAT; do
  grep -qE "^[[:space:]]+${flag}\$" <<<"${headers}" || fail "DllCharacteristics lacks ${flag}"
done
# objdump prints the characteristics' names under their value.
grep -qE '^[[:space:]]+large address aware$' <<<"${headers}" || fail "not large address aware"
grep -q '\.reloc' <<<"${headers}" || fail "no .reloc section, so no ASLR"
# objdump -h: each section's flags follow on the next line.
if "${objdump}" -h "${program}" | grep -A1 -E '^ +[0-9]+ ' | grep -B1 'CODE' | grep -v READONLY | grep -q CODE; then
  fail "a section is both writable and executable"
fi
# nm lists nothing on its output for a program without a symbol table.
[ -z "$("${nm}" "${program}" 2>/dev/null)" ] || fail "it carries a symbol table"

# The message's address: its file offset, mapped through the section holding it.
message='*** stack smashing detected ***: '
offset="$(grep -obUaF -- "${message}" "${program}" | head -n 1 | cut -d: -f1)"
[ -n "${offset}" ] || fail "no stack protector message"
address=""
while read -r idx _ size vma _ file_offset _; do
  [[ "${idx}" =~ ^[0-9]+$ ]] || continue
  if ((offset >= 16#${file_offset} && offset < 16#${file_offset} + 16#${size})); then
    address="$(printf '%x' $((16#${vma} + offset - 16#${file_offset})))"
  fi
done < <("${objdump}" -h "${program}")

disassembly="$("${objdump}" -d --no-show-raw-insn "${program}")"
# The failure routine starts at the nearest 16-byte boundary before the load
# of its message (gcc aligns functions so).
load="$(grep -m1 -E "^ +[0-9a-f]+:[[:space:]]+mov +\\\$0x${address:-none}," <<<"${disassembly}" | awk '{ print $1 }' | tr -d :)"
[ -n "${load}" ] || fail "no code loads the stack protector's message"
routine="$(printf '%x' $((16#${load:-0} & ~15)))"
calls="$(grep -cE "call +0x${routine}\$" <<<"${disassembly}" || true)"
[ "${calls}" -ge 10 ] || fail "the stack protector's failure routine (0x${routine}) is called ${calls} times"

named="$("${nm}" "${symbols}" | awk '$3 == "___stack_chk_fail" { print $1 }' | sed 's/^0*//')"
[ "${named}" = "${routine}" ] ||
  fail "the symbols put __stack_chk_fail at 0x${named:-nowhere}, the program at 0x${routine}"

[ "${failed}" -eq 0 ] &&
  echo "hardening: ${program##*/}: ASLR, DEP, relocations, no W+X section, 4 GiB, no symbols, stack protector (${calls} calls)"
exit "${failed}"
