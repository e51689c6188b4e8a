# The installed packages named in `want` and every installed package they
# depend on, one a line. Reads dpkg-query lines: status, package, its
# pre-dependencies and dependencies, what it provides. Of a dependency's
# alternatives the first one installed counts, a package or a provider.
BEGIN { FS = "\t" }
$1 !~ /^ii/ { next }
{
  deps[$2] = $3; real[$2] = 1
  n = split($4, p, ",")
  for (i = 1; i <= n; i++) {
    v = p[i]; sub(/^ */, "", v); sub(/[ (:].*/, "", v)
    if (v != "") provider[v] = provider[v] " " $2
  }
}
END {
  n = split(want, queue, " "); head = 1
  # A name no package has is the first package that provides it.
  for (i = 1; i <= n; i++) {
    if (!(queue[i] in real) && queue[i] in provider) { split(provider[queue[i]], ps, " "); queue[i] = ps[1] }
    seen[queue[i]] = 1
  }
  while (head <= n) {
    pkg = queue[head++]
    if (!(pkg in real)) continue
    print pkg
    g = split(deps[pkg], groups, ",")
    for (j = 1; j <= g; j++) {
      a = split(groups[j], alts, "|"); pick = ""
      for (k = 1; k <= a && pick == ""; k++) {
        name = alts[k]; sub(/^ */, "", name); sub(/[ (:].*/, "", name)
        if (name in real) pick = name
        else if (name in provider) { split(provider[name], ps, " "); pick = ps[1] }
      }
      if (pick != "" && !(pick in seen)) { seen[pick] = 1; queue[++n] = pick }
    }
  }
}
