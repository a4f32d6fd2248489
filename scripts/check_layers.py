#!/usr/bin/env python3
"""Checks that the game's folders stand in layers: a file under game/ includes headers of its own
folder or of a lower one only. The order of the folders is game/layers.txt (bottom first). The
upward includes that remain from before are listed in scripts/layers_known_up.txt; that list may
only shrink: an upward include not on it fails, and so does a line of it that no longer exists.
Usage: check_layers.py [ROOT]   (prints every offending include line; exit 1 when any)
       check_layers.py --shrink [ROOT]   (drops the lines of the list that no longer exist)"""
import os
import re
import sys

args = sys.argv[1:]
shrink = '--shrink' in args
args = [a for a in args if a != '--shrink']
root = args[0] if args else os.path.join(os.path.dirname(__file__), '..')
root = os.path.abspath(root)


def read_list(path):
    rows = []
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.split('#', 1)[0].strip()
            if line:
                rows.append(line)
    return rows


order = [row.split()[0] for row in read_list(os.path.join(root, 'game', 'layers.txt'))]
rank = {name: i for i, name in enumerate(order)}
known_path = os.path.join(root, 'scripts', 'layers_known_up.txt')
known = set(read_list(known_path)) if os.path.exists(known_path) else set()

include = re.compile(r'\s*#\s*include\s+"game/([^/"]+)/[^"]*"')
problems = []
found = set()
game = os.path.join(root, 'game')
for name in sorted(os.listdir(game)):
    if os.path.isdir(os.path.join(game, name)) and name not in rank:
        problems.append(f'game/{name}/: folder missing from game/layers.txt')
for dirpath, dirnames, filenames in os.walk(game):
    dirnames.sort()
    rel_dir = os.path.relpath(dirpath, root).replace(os.sep, '/')
    parts = rel_dir.split('/')
    if len(parts) < 2 or parts[1] not in rank:
        continue
    here = rank[parts[1]]
    for filename in sorted(filenames):
        if not filename.endswith(('.cpp', '.hpp', '.h', '.cc')):
            continue
        rel = f'{rel_dir}/{filename}'
        with open(os.path.join(dirpath, filename), encoding='utf-8', errors='replace') as f:
            for number, line in enumerate(f, 1):
                m = include.match(line)
                if not m or m.group(1) not in rank or rank[m.group(1)] <= here:
                    continue
                target = line.strip().split('"')[1]
                key = f'{rel} -> {target}'
                found.add(key)
                if key not in known:
                    problems.append(f'{rel}:{number}: {line.strip()}  (game/{parts[1]} is below '
                                    f'game/{m.group(1)} in game/layers.txt)')
if shrink and known - found:
    with open(known_path, encoding='utf-8') as f:
        lines = f.readlines()
    with open(known_path, 'w', encoding='utf-8') as f:
        f.writelines(l for l in lines if l.split('#', 1)[0].strip() not in known - found)
    known &= found
for key in sorted(known - found):
    problems.append(f'{key}: no longer included; remove the line from scripts/layers_known_up.txt')
for p in problems:
    print(p)
print(f'layers: {len(order)} folders; known upward includes left: {len(found & known)}; '
      f'problems: {len(problems)}')
sys.exit(1 if problems else 0)
