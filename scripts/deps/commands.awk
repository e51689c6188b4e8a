# The words in command position of a bash script, one a line: the first word
# of a line and of each part after | & ; ( ` $( and the keywords that start a
# command, past assignments. Quoted text is no command, but for what $( )
# runs inside it; comments and here-documents are skipped.
function flush_word() {
  if (word == "") return
  if (at_start) {
    if (word ~ /^[A-Za-z_][A-Za-z0-9_]*\+?=/) {
      # an assignment before the command
    } else if (word ~ /^(!|then|do|else|elif|if|while|until|exec|time|\{|\}|fi|done|esac|in)$/) {
      # a keyword: the command follows
    } else {
      if (word ~ /^[a-z][a-z0-9+._-]*$/) print word
      at_start = 0
    }
  }
  word = ""
}

BEGIN { depth = 0; at_start = 1 }

heredoc != "" {
  line = $0
  sub(/^\t+/, "", line)
  if (line == heredoc) heredoc = ""
  next
}

{
  text = $0
  n = length(text)
  continued = 0
  for (i = 1; i <= n; i++) {
    c = substr(text, i, 1)
    mode = state[depth]
    if (mode == "'") {
      if (c == "'") state[depth] = ""
      continue
    }
    if (mode == "\"") {
      if (c == "\\") { i++; continue }
      if (c == "\"") { state[depth] = ""; continue }
      if (c == "$" && substr(text, i + 1, 1) == "(") { i++; depth++; state[depth] = ""; at_start = 1; word = "" }
      continue
    }
    # unquoted
    if (c == "\\") {
      if (i == n) continued = 1
      word = word substr(text, i, 2); i++; continue
    }
    if (c == "'" || c == "\"") { flush_word(); if (at_start) at_start = 0; state[depth] = c; continue }
    if (c == "#" && word == "") break
    if (c == "$" && substr(text, i + 1, 1) == "{") {
      close_at = index(substr(text, i), "}")
      if (close_at == 0) close_at = n - i + 1
      word = word "v"
      i += close_at - 1
      continue
    }
    if (c == "$" && substr(text, i + 1, 1) == "(") { flush_word(); i++; depth++; state[depth] = ""; at_start = 1; continue }
    if (c == ")" && depth > 0) { flush_word(); depth--; at_start = 0; continue }
    if (c == "<" && substr(text, i + 1, 1) == "<" && substr(text, i + 2, 1) != "<") {
      rest = substr(text, i + 2)
      sub(/^-/, "", rest)
      sub(/^[ \t]*/, "", rest)
      if (match(rest, /^['"]?[A-Za-z_][A-Za-z0-9_]*['"]?/)) {
        heredoc = substr(rest, RSTART, RLENGTH)
        gsub(/['"]/, "", heredoc)
      }
      flush_word()
      break
    }
    if (c == "|" || c == ";" || c == "&" || c == "(" || c == "`") { flush_word(); at_start = 1; continue }
    if (c == " " || c == "\t") { flush_word(); continue }
    word = word c
  }
  # A line's end ends its command, unless it is continued or inside quotes.
  if (state[depth] == "" && !continued) { flush_word(); at_start = 1 }
}
