#!/usr/bin/env bash
# Builds the benchmarks in a release tree of their own (build/bench), runs
# every operation beside its floor loop for n = 10^3 to 10^6, measures the
# memory per item of the framework's common items, times the compass host on
# generated scenes of 10^3 to 10^5 parts, and prints one table:
#
#   operation  n  time  floor  ratio  growth  floor growth  bytes/item  minimum  peak memory  JSON output
#
# ratio is time / floor (the floor loop does only the unavoidable work of the
# same call, in the same program); growth is time(n) / time(n / 10), and
# floor growth the same for the floor: where both grow faster than tenfold,
# the machine's caches are what the larger n pays for. bytes/item is what
# the operation's inputs take in the heap per item, measured with the
# allocator's statistics around building them. The "memory:" rows measure
# one kind of item each (an object, a path, a list entry ...): their ratio is
# bytes/item over the minimum, the least that would hold the item. For the
# host, time is the wall-clock time of one run with --json, peak memory its
# maximum resident set (/usr/bin/time -f %M), and the last column the size of
# the JSON document it wrote. The glb rows (10^3 and 10^4 parts) time one run
# with --json and --glb beside the same run with --json alone as its floor,
# so that their difference is the writing of the glb (its generated boxes
# included); the last column is the glb's size.
#
# Where the host reads CAD products (ZOR_HOST_CAD), STEP products of 10^3 and
# 10^4 part instances (bench/step-generator) are read phase by phase
# (bench/cad): OCCT's parse and its transfer into the XCAF document, the
# user-defined attributes, the host's flattening (its floor: the walk of
# OCCT's document explorer alone) and the tessellation of every object; peak
# memory is that of the whole read. The host then runs on each product.
#
# Options:
#   --quick          the smallest n only, and the host on 10^3 parts (a smoke run)
#   --filter REGEX   only the operations whose name matches REGEX (no anchor at its end)
#   --max-n N        no benchmark size or scene above N
#   --no-host        leave the host out
#   --cpu-time       the time columns in CPU time rather than wall-clock time (on a
#                    machine whose cores other work shares; the host stays wall-clock)
#   --source DIR     benchmark another checkout (default: this one)
#   --build-dir DIR  the tree to build in (default: DIR/build/bench of the source)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

source_dir="$root"
build_dir=""
filter="."
max_n=1000000
host=1
time_column=3
while (($#)); do
  case "$1" in
    --quick) max_n=1000 ;;
    --filter) filter="$2"; shift ;;
    --max-n) max_n="$2"; shift ;;
    --no-host) host=0 ;;
    --cpu-time) time_column=4 ;;
    --source) source_dir="$(cd "$2" && pwd)"; shift ;;
    --build-dir) build_dir="$2"; shift ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "bench.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
build_dir="${build_dir:-$source_dir/build/bench}"

"$root/scripts/setup.sh"
if ((host)) && [[ ! -x /usr/bin/time ]]; then
  echo "bench.sh: /usr/bin/time is missing (Debian package time): the host is left out" >&2
  host=0
fi

log="$build_dir/build.log"
mkdir -p "$build_dir"
{
  cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOR_BUILD_BENCHMARKS=ON \
    -DZOR_BUILD_TESTS=OFF -DZOR_BUILD_TOOLS=ON &&
    cmake --build "$build_dir" -j 4 --target ZORPLMCompassBenchmarks zor-scene-generator compass-host &&
    if grep -q "^ZOR_HOST_CAD:BOOL=ON" "$build_dir/CMakeCache.txt"; then
      cmake --build "$build_dir" -j 4 --target zor-step-generator zor-cad-bench
    fi
} > "$log" 2>&1 || { cat "$log" >&2; echo "bench.sh: the build failed (log: $log)" >&2; exit 1; }

# Sizes 10^3 .. max_n, as a regular expression on the benchmark names.
sizes=()
for n in 1000 10000 100000 1000000; do ((n <= max_n)) && sizes+=("$n"); done
size_filter="/($(IFS='|'; echo "${sizes[*]}"))/"

results="$build_dir/results.csv"
"$build_dir/bench/ZORPLMCompassBenchmarks" --benchmark_filter="($filter).*$size_filter" \
  --benchmark_format=csv > "$results" 2> "$build_dir/bench.log" ||
  { cat "$build_dir/bench.log" >&2; echo "bench.sh: the benchmarks failed" >&2; exit 1; }

hosts="$build_dir/host.txt"
glbs="$build_dir/glb.txt"
: > "$hosts"
: > "$glbs"
if ((host)); then
  mkdir -p "$build_dir/scenes"
  for n in 1000 10000 100000; do
    ((n <= max_n)) || continue
    scene="$build_dir/scenes/product-$n.json"
    [[ -s "$scene" ]] || "$build_dir/bench/zor-scene-generator" "$n" > "$scene"
    output="$build_dir/scenes/results-$n.json"
    host_log="$build_dir/scenes/host-$n.log"
    # A failed run stops the script with the host's log: GNU time would put
    # "Command exited with non-zero status N" ahead of its timings.
    /usr/bin/time -f "%e %M" -o "$build_dir/scenes/time-$n.txt" \
      "$build_dir/tools/compass-host/compass-host" --json -o "$output" "$scene" > /dev/null 2> "$host_log" ||
      { cat "$host_log" >&2; echo "bench.sh: compass-host failed on $scene (log: $host_log)" >&2; exit 1; }
    read -r seconds peak_kb < "$build_dir/scenes/time-$n.txt"
    echo "$n $seconds $peak_kb $(stat -c %s "$output")" >> "$hosts"
    ((n <= 10000)) || continue
    glb="$build_dir/scenes/product-$n.glb"
    /usr/bin/time -f "%e %M" -o "$build_dir/scenes/time-glb-$n.txt" "$build_dir/tools/compass-host/compass-host" \
      --json -o "$output" --glb "$glb" "$scene" > /dev/null 2> "$host_log" ||
      { cat "$host_log" >&2; echo "bench.sh: compass-host --glb failed on $scene (log: $host_log)" >&2; exit 1; }
    read -r glb_seconds glb_peak_kb < "$build_dir/scenes/time-glb-$n.txt"
    echo "$n $glb_seconds $glb_peak_kb $(stat -c %s "$glb") $seconds" >> "$glbs"
  done
fi

cads="$build_dir/cad.txt"
: > "$cads"
if ((host)) && [[ -x "$build_dir/bench/zor-cad-bench" ]]; then
  mkdir -p "$build_dir/products"
  for n in 1000 10000; do
    ((n <= max_n)) || continue
    product="$build_dir/products/product-$n.stp"
    [[ -s "$product" ]] || "$build_dir/bench/zor-step-generator" "$n" "$product"
    cad_log="$build_dir/products/cad-$n.log"
    /usr/bin/time -f "%M" -o "$build_dir/products/cad-time-$n.txt" "$build_dir/bench/zor-cad-bench" "$product" \
      > "$build_dir/products/cad-$n.txt" 2> "$cad_log" ||
      { cat "$cad_log" >&2; echo "bench.sh: zor-cad-bench failed on $product (log: $cad_log)" >&2; exit 1; }
    output="$build_dir/products/results-$n.json"
    /usr/bin/time -f "%e %M" -o "$build_dir/products/host-time-$n.txt" \
      "$build_dir/tools/compass-host/compass-host" --json -o "$output" "$product" > /dev/null 2> "$cad_log" ||
      { cat "$cad_log" >&2; echo "bench.sh: compass-host failed on $product (log: $cad_log)" >&2; exit 1; }
    # parse P transfer T attributes A flatten F floor L tessellate S objects O triangles R
    read -r _ parse _ transfer _ attributes _ flatten _ floor _ tessellate _ < "$build_dir/products/cad-$n.txt"
    read -r cad_peak_kb < "$build_dir/products/cad-time-$n.txt"
    read -r seconds peak_kb < "$build_dir/products/host-time-$n.txt"
    echo "$n $parse $transfer $attributes $flatten $floor $tessellate $cad_peak_kb $seconds $peak_kb $(stat -c %s "$output")" >> "$cads"
  done
fi

awk -F, -v hosts="$hosts" -v glbs="$glbs" -v cads="$cads" -v timeColumn="$time_column" '
  function unquote(s) { gsub(/"/, "", s); return s }
  function ms(v) { return v < 10 ? sprintf("%.3f ms", v) : sprintf("%.0f ms", v) }
  function mb(kb) { return sprintf("%.0f MB", kb / 1024) }
  # "bytes/item=B" or "bytes/item=B minimum=M": the label, eighth column.
  function labelled(label, key,   fields, k, pair) {
    split(unquote(label), fields, " ")
    for (k in fields) { split(fields[k], pair, "="); if (pair[1] == key) return pair[2] }
    return ""
  }
  function line(op, n, t, f, ratio, growth, floorGrowth, bytes, minimum, peak, json) {
    printf "%-48s %8s %11s %11s %7s %7s %7s %10s %8s %12s %12s\n", op, n, t, f, ratio, growth, floorGrowth, bytes,
           minimum, peak, json
  }
  # error_occurred and error_message are the ninth and tenth columns; the
  # message may hold commas of its own.
  NR > 1 && $9 == "true" {
    name = unquote($1); sub(/\/iterations:.*$/, "", name)
    message = $10; for (k = 11; k <= NF; ++k) message = message "," $k
    print "bench.sh: " name " " unquote(message) | "cat >&2"
    failed = 1
    next
  }
  NR > 1 && $9 == "" {
    name = unquote($1); sub(/\/iterations:.*$/, "", name)
    n = name; sub(/.*\//, "", n); op = name; sub(/\/[0-9]+$/, "", op)
    t = $timeColumn; if ($5 == "us") t /= 1000; if ($5 == "ns") t /= 1e6; if ($5 == "s") t *= 1000
    if (op ~ / warm-up$/) next
    if (op ~ / floor$/) { sub(/ floor$/, "", op); floor[op, n] = t; next }
    if (!(op in seen)) { seen[op] = 1; ops[++nbOps] = op }
    time[op, n] = t; ns[op] = ns[op] " " n
    bytes[op, n] = labelled($8, "bytes/item"); minimum[op, n] = labelled($8, "minimum")
  }
  END {
    line("operation", "n", "time", "floor", "ratio", "growth", "floor", "bytes/item", "minimum", "peak memory",
         "JSON output")
    line("", "", "", "", "", "", "growth", "", "", "", "")
    for (i = 1; i <= nbOps; ++i) {
      op = ops[i]; split(substr(ns[op], 2), sizes, " "); previous = ""
      for (j = 1; j in sizes; ++j) {
        n = sizes[j]; t = time[op, n]; b = bytes[op, n]; m = minimum[op, n]
        if (op ~ /^memory: /) {
          line(op, n, "-", "-", m > 0 ? sprintf("%.2f", b / m) : "-", "-", "-", b, m, "-", "-")
          continue
        }
        f = ((op, n) in floor) ? floor[op, n] : ""
        growth = (previous != "" && time[op, previous] > 0) ? sprintf("%.1f", t / time[op, previous]) : "-"
        floorGrowth = (previous != "" && f != "" && floor[op, previous] > 0) ? sprintf("%.1f", f / floor[op, previous]) : "-"
        line(op, n, ms(t), f == "" ? "-" : ms(f), (f == "" || f == 0) ? "-" : sprintf("%.2f", t / f), growth,
             floorGrowth, b == "" ? "-" : b, "-", "-", "-")
        previous = n
      }
    }
    previous = ""
    while ((getline hostLine < hosts) > 0) {
      split(hostLine, h, " ")
      growth = (previous != "" && previous > 0) ? sprintf("%.1f", h[2] / previous) : "-"
      line("compass-host --json (generated scene)", h[1], ms(h[2] * 1000), "-", "-", growth, "-", "-", "-", mb(h[3]),
           mb(h[4] / 1024))
      previous = h[2]
    }
    previous = ""; previousFloor = ""
    while ((getline glbLine < glbs) > 0) {
      split(glbLine, g, " ")
      growth = (previous != "" && previous > 0) ? sprintf("%.1f", g[2] / previous) : "-"
      floorGrowth = (previousFloor != "" && previousFloor > 0) ? sprintf("%.1f", g[5] / previousFloor) : "-"
      ratio = g[5] > 0 ? sprintf("%.2f", g[2] / g[5]) : "-"
      line("compass-host --json --glb (generated scene)", g[1], ms(g[2] * 1000), ms(g[5] * 1000), ratio, growth,
           floorGrowth, "-", "-", mb(g[3]), mb(g[4] / 1024))
      previous = g[2]; previousFloor = g[5]
    }
    # The CAD rows: one per phase, then the host on the product.
    nbCads = 0
    while ((getline cadLine < cads) > 0) {
      split(cadLine, row, " "); ++nbCads
      for (k = 1; k <= 11; ++k) cad[nbCads, k] = row[k]
    }
    split("STEP parse (OCCT)|XCAF transfer (OCCT)|user-defined attributes|flatten to scene objects (host)|tessellate every object", phase, "|")
    for (p = 1; p <= 5; ++p) {
      for (i = 1; i <= nbCads; ++i) {
        t = cad[i, p + 1] * 1000
        f = (p == 4) ? cad[i, 6] * 1000 : ""
        growth = (i > 1 && cad[i - 1, p + 1] > 0) ? sprintf("%.1f", cad[i, p + 1] / cad[i - 1, p + 1]) : "-"
        floorGrowth = (p == 4 && i > 1 && cad[i - 1, 6] > 0) ? sprintf("%.1f", cad[i, 6] / cad[i - 1, 6]) : "-"
        line("CAD: " phase[p], cad[i, 1], ms(t), f == "" ? "-" : ms(f), (f == "" || f == 0) ? "-" : sprintf("%.2f", t / f),
             growth, floorGrowth, "-", "-", p == 2 ? mb(cad[i, 8]) : "-", "-")
      }
    }
    for (i = 1; i <= nbCads; ++i) {
      growth = (i > 1 && cad[i - 1, 9] > 0) ? sprintf("%.1f", cad[i, 9] / cad[i - 1, 9]) : "-"
      line("compass-host --json (STEP product)", cad[i, 1], ms(cad[i, 9] * 1000), "-", "-", growth, "-", "-", "-",
           mb(cad[i, 10]), mb(cad[i, 11] / 1024))
    }
    if (failed) exit 1
  }' "$results"
