#!/usr/bin/env python3
"""Fails on any quoted include of a source file that points to a higher floor or to a sibling.

The floors are read from a table, one line a floor, bottom first; folders on one line are
siblings and may not include each other. A file's floor is its top-level folder.
"""
import os
import re
import sys

SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.c', '.cc')
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_floors(table_path):
    floors = {}
    with open(table_path, encoding='utf-8') as table:
        level = 0
        for line in table:
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            for folder in line.split():
                floors[folder] = level
            level += 1
    return floors


def tracked_sources(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith('.') and d != 'build'
                   and not (folder == root and d.startswith('build'))]
        for name in files:
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root)


def resolve(root, source, target):
    """The repository path an include names: beside the file first, then from the root."""
    beside = os.path.normpath(os.path.join(os.path.dirname(source), target))
    if os.path.exists(os.path.join(root, beside)):
        return beside
    if os.path.exists(os.path.join(root, target)):
        return os.path.normpath(target)
    return None


def top_folder(path):
    return path.split(os.sep, 1)[0] if os.sep in path else None


def violations(root, floors):
    found = []
    for source in sorted(tracked_sources(root)):
        floor = top_folder(source)
        if floor is None:
            continue
        if floor not in floors:
            found.append(f'{source}: folder "{floor}" is missing from the floor table')
            continue
        with open(os.path.join(root, source), encoding='utf-8', errors='replace') as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(root, source, match.group(1))
                target_floor = target and top_folder(target)
                if not target_floor or target_floor == floor:
                    continue
                if target_floor not in floors:
                    found.append(f'{source}:{number}: includes {target}, whose folder '
                                 f'"{target_floor}" is missing from the floor table')
                elif floors[target_floor] > floors[floor]:
                    found.append(f'{source}:{number}: {floor} includes {target} of the higher '
                                 f'floor {target_floor}')
                elif floors[target_floor] == floors[floor]:
                    found.append(f'{source}:{number}: {floor} includes {target} of its sibling '
                                 f'{target_floor}')
    return found


def main():
    if len(sys.argv) != 3:
        print('usage: check_layers.py FLOOR_TABLE SOURCE_ROOT', file=sys.stderr)
        return 2
    table, root = sys.argv[1], sys.argv[2]
    found = violations(root, read_floors(table))
    for line in found:
        print(line)
    print(f'{len(found)} include(s) against the floors')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
