#!/usr/bin/env bash
# Branch and decision coverage of the library's own sources (ZORPLMCompassBase/):
# builds the coverage preset (g++ --coverage, Debug; the library's, the
# framework's and the module's tests, without the host, whose own tests run in
# every other preset), runs its tests, then prints gcovr's figures and what the
# tests leave untaken.
#
# Left out of the branch figure, as no source decision of the library stands
# behind them: the arcs gcov marks as exception-only ("throw"), lines without
# code, and the branches that the compiler adds to allocations, deallocations,
# static locals and braced initializers of objects (the null test of a class
# allocation, the clean-up when a constructor throws, the array length test,
# the null test of delete, the guard of a static local); a line that holds a
# condition of its own keeps its branches.
#
# Decisions are gcovr's (--decisions). gcovr 5.2 reads a one-line `if (c) s;`
# by the count of the line after it and cannot read some others (a loop with
# calls in its header, a compound condition); such a decision counts as taken
# both ways when every branch of its line was taken. The figure that gcovr
# reads by itself is shown beside it.
set -euo pipefail
cd "$(dirname "$0")/../.."

# The one-line switch: a percentage (for example 100) makes the stage fail
# when the branch or the decision coverage is below it; empty only prints.
fail_under="100"

report_dir=build/coverage/coverage-report
compiler_branches='(?!.*\b(if|for|while|switch)\b)(?!.*(\?|&&|\|\|))(.*(\bnew\b|\bdelete\b|^\s*static\s|\};\s*$))'

cmake --preset coverage -DZOR_WERROR=ON
cmake --build --preset coverage
find build/coverage -name '*.gcda' -delete
ctest --preset coverage

rm -rf "${report_dir}"
mkdir -p "${report_dir}"
gcovr --root . --filter 'ZORPLMCompassBase/' --object-directory build/coverage \
  --exclude-throw-branches --exclude-unreachable-branches --exclude-branches-by-pattern "${compiler_branches}" \
  --decisions --print-summary \
  --json "${report_dir}/coverage.json" --html-details "${report_dir}/index.html" |
  sed 's/^/coverage of ZORPLMCompassBase\/: /'

python3 - "${report_dir}/coverage.json" "${fail_under}" <<'PYTHON'
import json
import sys

report, fail_under = sys.argv[1], sys.argv[2]
branches = [0, 0]  # taken, total
gcovr_decisions = [0, 0]
decisions = [0, 0]
untaken = []
for source in json.load(open(report))["files"]:
    text = open(source["file"], encoding="utf-8").read().split("\n")
    for line in source["lines"]:
        if line.get("gcovr/excluded"):
            continue
        where = "%s:%d: %s" % (source["file"], line["line_number"], text[line["line_number"] - 1].strip())
        counts = [branch["count"] for branch in line["branches"]]
        branches[0] += sum(1 for count in counts if count > 0)
        branches[1] += len(counts)
        if 0 in counts:
            untaken.append("  branch   " + where)
        decision = line.get("gcovr/decision")
        if not decision:
            continue
        # Counted as gcovr counts them: two outcomes per condition, one per
        # switch label, an uncheckable decision as two outcomes not seen.
        if decision["type"] == "conditional":
            outcomes = [decision["count_true"], decision["count_false"]]
        elif decision["type"] == "switch":
            outcomes = [decision["count"]]
        else:
            outcomes = [0, 0]
        taken = sum(1 for count in outcomes if count > 0)
        gcovr_decisions[0] += taken
        gcovr_decisions[1] += len(outcomes)
        # Where gcovr sees an outcome missing but every branch of the line
        # (each condition, each way) was taken, the decision was taken both
        # ways: gcovr misread or could not read the line.
        if taken < len(outcomes) and len(counts) >= 2 and 0 not in counts:
            taken = len(outcomes)
        decisions[0] += taken
        decisions[1] += len(outcomes)
        if taken < len(outcomes):
            untaken.append("  decision " + where)

if not branches[1] or not decisions[1]:
    print("no coverage data for ZORPLMCompassBase/: the tests ran no code of the library")
    sys.exit(1)

def percent(figure):
    return 100.0 * figure[0] / figure[1]

print("coverage of ZORPLMCompassBase/: branches %.1f%% (%d of %d), decisions %.1f%% (%d of %d; gcovr reads %d)"
      % (percent(branches), branches[0], branches[1], percent(decisions), decisions[0], decisions[1],
         gcovr_decisions[0]))
if untaken:
    print("not taken:")
    print("\n".join(untaken))
if fail_under and min(percent(branches), percent(decisions)) < float(fail_under):
    print("coverage below %s%%" % fail_under)
    sys.exit(1)
PYTHON
