# Reads a winget manifest: block-style YAML of mappings, lists and one-line
# scalars, which is all that winget's own tools write. Prints one line for
# each node, PATH<TAB>KIND<TAB>VALUE, the path as Installers[0].InstallerUrl,
# the kind one of
#   m  a mapping          l  a list
#   s  a string           o  a plain scalar that a YAML reader takes for
#                            a number, a boolean or null, not a string
# and fails, saying where, on any YAML outside that form rather than guess.
#
#   awk -f winget_yaml.awk MANIFEST.yaml

function fail(message) {
  printf "%s:%d: %s\n", FILENAME, FNR, message >"/dev/stderr"
  bad = 1
}

function emit(path, kind, value) { print path "\t" kind "\t" value }

function push(kind, column, path) {
  depth++
  kinds[depth] = kind
  columns[depth] = column
  paths[depth] = path
  items[depth] = 0
  if (path != "") emit(path, kind, "")
}

# YAML 1.1's implicit types, as the common readers resolve them: a version
# such as 1.10, left plain, reaches a schema check as the number 1.1.
function plain_kind(text) {
  if (text ~ /^(~|null|Null|NULL)$/) return "o"
  if (text ~ /^(yes|Yes|YES|no|No|NO|true|True|TRUE|false|False|FALSE|on|On|ON|off|Off|OFF)$/) return "o"
  if (text ~ /^[-+]?(0|[1-9][0-9_]*)$/ || text ~ /^[-+]?0[0-7_]+$/ || text ~ /^[-+]?0x[0-9a-fA-F_]+$/) return "o"
  if (text ~ /^[-+]?[0-9][0-9_]*\.[0-9_]*([eE][-+][0-9]+)?$/ || text ~ /^[-+]?\.[0-9_]+([eE][-+][0-9]+)?$/) return "o"
  if (text ~ /^[-+]?\.(inf|Inf|INF)$/ || text ~ /^\.(nan|NaN|NAN)$/) return "o"
  return "s"
}

function double_quoted(path, text,   i, n, c, value) {
  n = length(text)
  value = ""
  for (i = 2; i <= n; i++) {
    c = substr(text, i, 1)
    if (c == "\"") break
    if (c == "\\") {
      c = substr(text, ++i, 1)
      if (c != "\"" && c != "\\") { fail("an escape other than \\\" or \\\\ in a quoted string"); return }
    }
    value = value c
  }
  if (i > n) { fail("a quoted string without its closing quote"); return }
  if (substr(text, i + 1) !~ /^( +#.*)? *$/) { fail("text after a quoted string"); return }
  emit(path, "s", value)
}

function single_quoted(path, text,   i, n, c, value) {
  n = length(text)
  value = ""
  for (i = 2; i <= n; i++) {
    c = substr(text, i, 1)
    if (c == "'") {
      if (substr(text, i + 1, 1) != "'") break
      i++
    }
    value = value c
  }
  if (i > n) { fail("a quoted string without its closing quote"); return }
  if (substr(text, i + 1) !~ /^( +#.*)? *$/) { fail("text after a quoted string"); return }
  emit(path, "s", value)
}

function scalar(path, text) {
  if (text ~ /^"/) return double_quoted(path, text)
  if (text ~ /^'/) return single_quoted(path, text)
  sub(/ +#.*$/, "", text)
  sub(/ +$/, "", text)
  if (text ~ /^[][{}&*!|>%@`#,]/) { fail("a YAML form this reader doesn't take: " text); return }
  if (text ~ /: / || text ~ /:$/) { fail("a plain string holding \": \", which YAML needs quoted: " text); return }
  emit(path, plain_kind(text), text)
}

# A "key: value" or "key:" line of the innermost mapping.
function entry(text,   key, rest, path) {
  if (!match(text, /^[A-Za-z0-9_]+:/)) { fail("not a \"key: value\" line: " text); return }
  key = substr(text, 1, RLENGTH - 1)
  rest = substr(text, RLENGTH + 1)
  if (rest != "" && rest !~ /^ /) { fail("no space after the colon of " key); return }
  sub(/^ +/, "", rest)
  path = paths[depth] == "" ? key : paths[depth] "." key
  if (path in seen) fail(path " given twice")
  seen[path] = 1
  if (rest == "" || rest ~ /^#/) {
    pending = path
    pending_column = columns[depth]
  } else {
    scalar(path, rest)
  }
}

BEGIN {
  depth = 0
  push("m", 0, "")
}

{
  line = $0
  if (line ~ /\r/) { fail("a carriage return"); next }
  if (line ~ /^ *(#.*)?$/) next
  if (line ~ /^ *\t/) { fail("a tab in the indentation"); next }
  match(line, /^ */)
  column = RLENGTH
  text = substr(line, column + 1)
  dash = text ~ /^-( |$)/

  # A key with nothing after its colon opens what the next line holds.
  if (pending != "") {
    if (column > pending_column || (column == pending_column && dash)) push(dash ? "l" : "m", column, pending)
    else emit(pending, "o", "")
    pending = ""
  }
  # A list may sit at its key's own column; a key there ends it.
  while (depth > 1 && (columns[depth] > column || (columns[depth] == column && kinds[depth] == "l" && !dash))) depth--
  if (columns[depth] != column) { fail("an indentation that matches nothing above it"); next }

  if (kinds[depth] == "m") {
    if (dash) { fail("a list item where a key is expected"); next }
    entry(text)
    next
  }
  if (!dash) { fail("a list item without its dash"); next }
  path = paths[depth] "[" items[depth]++ "]"
  text = substr(text, 3)
  if (text ~ /^ *$/) { fail("an empty list item"); next }
  if (text ~ /^[A-Za-z0-9_]+:( |$)/) {
    push("m", column + 2, path)
    entry(text)
  } else {
    scalar(path, text)
  }
}

END {
  if (pending != "") emit(pending, "o", "")
  exit bad
}
