#!/usr/bin/env python3
"""Holds the CMake link graph against the layering table of check_layering.py.

The build writes one line per target of ours (tests/layering/CMakeLists.txt): its name, the
folders its sources lie in, and the targets of ours it links directly. Every link must point
to a folder the table lets the linking folder reach, and every edge of the table must be
carried by a link (directly or through the floors between), so that the two cannot disagree.
Prints each disagreement and exits 1 when there is one.

Usage: check_link_graph.py LINK_GRAPH_FILE
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layering  # noqa: E402


def read_graph(path):
    """target -> (folders, linked targets)."""
    graph = {}
    with open(path, encoding="utf-8") as text:
        for line in text:
            line = line.rstrip("\n")
            if not line:
                continue
            target, sources, links = (line.split("\t") + ["", ""])[:3]
            folders = set()
            for source in filter(None, sources.split(";")):
                folder = check_layering.folder_of(source)
                if folder is not None:
                    folders.add(folder)
            graph[target] = (folders, [link for link in links.split(";") if link])
    return graph


def direct_links(graph, target):
    """The targets of ours target links, through any that have no folder of their own (the
    umbrella `host` library stands for the floors it links)."""
    found, stack, seen = [], list(graph[target][1]), set()
    while stack:
        link = stack.pop(0)
        if link in seen or link not in graph:
            continue
        seen.add(link)
        if graph[link][0]:
            found.append(link)
        else:
            stack.extend(graph[link][1])
    return found


def disagreements(graph):
    folder_links = {}  # folder -> folders its targets link to
    for target, (folders, links) in sorted(graph.items()):
        # Folders built into one library reach each other without a link.
        for folder in folders:
            folder_links.setdefault(folder, set()).update(folders - {folder})
        for link in direct_links(graph, target):
            for below in graph[link][0]:
                for folder in folders:
                    folder_links.setdefault(folder, set()).add(below)
                    if below != folder and below not in check_layering.reachable(folder):
                        yield f"{target} links {link}, but the table does not let {folder} reach {below}"
    for folder, below in sorted(check_layering.ALLOWED.items()):
        if folder not in folder_links and not any(folder in f for f, _ in graph.values()):
            continue  # no target of ours is built from it here
        linked = set()
        stack = [folder]
        while stack:
            for target_folder in folder_links.get(stack.pop(), ()):
                if target_folder not in linked:
                    linked.add(target_folder)
                    stack.append(target_folder)
        built = set().union(*(folders for folders, _ in graph.values()))
        for target_folder in below:
            # A folder of headers that no target of ours is built from needs no link.
            if target_folder not in linked and target_folder in built:
                yield f"the table lets {folder} include {target_folder}, but no link carries it"


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    found = list(disagreements(read_graph(argv[1])))
    for message in found:
        print(message)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
