#!/usr/bin/env python3
"""Checks that compass-host's sources include one way.

The host's folders are its stages, in this order: common, scene, run,
outputs, main. A file may include files of its own stage and of the stages
before it, never of a later one; below that, no two folders include each
other, and no two files (a header and its source count as one) include
each other, directly or round a longer circle.

  scripts/ci/host-layout.py tools/compass-host
"""
import pathlib
import re
import sys

STAGES = ["common", "scene", "run", "outputs", "main"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def find_cycle(graph):
    """A list of nodes that go round a circle in graph, or None."""
    state = {}
    for start in sorted(graph):
        if start in state:
            continue
        stack = [(start, iter(sorted(graph[start])))]
        state[start] = "open"
        path = [start]
        while stack:
            node, successors = stack[-1]
            step = next(successors, None)
            if step is None:
                stack.pop()
                path.pop()
                state[node] = "done"
            elif state.get(step) == "open":
                return path[path.index(step):] + [step]
            elif step not in state:
                state[step] = "open"
                path.append(step)
                stack.append((step, iter(sorted(graph.get(step, ())))))
    return None


def main(root):
    root = pathlib.Path(root)
    faults = []
    units = {}
    folders = {}
    for source in sorted(root.rglob("*")):
        if source.suffix not in (".h", ".cpp"):
            continue
        name = source.relative_to(root).as_posix()
        stage = name.split("/")[0]
        if stage not in STAGES:
            faults.append(f"{name}: not in a stage folder ({', '.join(STAGES)})")
            continue
        unit = name.rsplit(".", 1)[0]
        folder = name.rsplit("/", 1)[0]
        units.setdefault(unit, set())
        folders.setdefault(folder, set())
        for included in INCLUDE.findall(source.read_text(encoding="utf-8")):
            if not (root / included).is_file():
                continue  # the framework's headers, and the library's
            other_stage = included.split("/")[0]
            if STAGES.index(other_stage) > STAGES.index(stage):
                faults.append(f"{name}: includes {included}, of the later stage {other_stage}")
            other_unit = included.rsplit(".", 1)[0]
            other_folder = included.rsplit("/", 1)[0]
            if other_unit != unit:
                units[unit].add(other_unit)
            if other_folder != folder:
                folders[folder].add(other_folder)
    for what, graph in (("folders", folders), ("files", units)):
        cycle = find_cycle(graph)
        if cycle:
            faults.append(f"{what} include each other: {' -> '.join(cycle)}")
    for fault in faults:
        print(f"host layout: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "tools/compass-host"))
