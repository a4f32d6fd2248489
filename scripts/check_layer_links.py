#!/usr/bin/env python3
"""Checks that the game's folders stand in layers at link time too: no object file of a game folder
refers to a symbol that only a higher folder defines (a call that goes up through a declaration in
a lower header). It reads a build's object files: compile_commands.json names the source and the
object of each, the folder of the source places the object in a layer (game/layers.txt, bottom
first), and `nm` lists what each object defines and what it needs.
The upward calls that remain from before are listed in scripts/layer_links_known_up.txt
(`game/<lower file> -> <symbol>`); that list may only shrink: an upward call not on it fails, and so
does a line of it that no longer holds.
Usage: check_layer_links.py [--shrink] BUILD_DIR [ROOT]
Prints `game/<lower file> -> <symbol> (defined in game/<higher file> ...)` for every upward call
not on the list and exits 1 when there is any; --shrink drops the lines that no longer hold."""
import json
import os
import shlex
import subprocess
import sys

args = sys.argv[1:]
shrink = '--shrink' in args
args = [a for a in args if a != '--shrink']
if not args:
    sys.exit(__doc__)
build = os.path.abspath(args[0])
root = os.path.abspath(args[1] if len(args) > 1 else os.path.join(os.path.dirname(__file__), '..'))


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

commands_path = os.path.join(build, 'compile_commands.json')
if not os.path.exists(commands_path):
    sys.exit(f'{commands_path}: missing (configure the build first)')
with open(commands_path, encoding='utf-8') as f:
    commands = json.load(f)

game = os.path.join(root, 'game') + os.sep
objects = {}  # object path -> source path relative to the root
for entry in commands:
    source = os.path.normpath(os.path.join(entry['directory'], entry['file']))
    if not source.startswith(game):
        continue
    output = entry.get('output')
    if output is None:
        words = shlex.split(entry['command']) if 'command' in entry else entry['arguments']
        output = words[words.index('-o') + 1]
    output = os.path.normpath(os.path.join(entry['directory'], output))
    objects[output] = os.path.relpath(source, root).replace(os.sep, '/')

missing = sorted(o for o in objects if not os.path.exists(o))
if missing:
    sys.exit(f'{len(missing)} object files not built yet, e.g. {missing[0]} (build first)')


def layer(source):
    return source.split('/')[1]


defined = {}  # mangled symbol -> sources that define it (strong definitions only)
needs = {}    # source -> mangled symbols it refers to but does not define
paths = sorted(objects)
for start in range(0, len(paths), 200):
    batch = paths[start:start + 200]
    out = subprocess.run(['nm', '-A', '-P'] + batch, check=True, capture_output=True,
                         text=True).stdout
    for line in out.splitlines():
        # "object: symbol type [value size]"
        head, _, rest = line.partition(': ')
        words = rest.split()
        if len(words) < 2 or head not in objects:
            continue
        symbol, kind = words[0], words[1]
        source = objects[head]
        if kind == 'U':
            needs.setdefault(source, set()).add(symbol)
        elif kind.isupper() and kind not in 'WVU':
            # Weak definitions (inline functions, templates) are everyone's; skip them.
            defined.setdefault(symbol, set()).add(source)

upward = []
for source, symbols in needs.items():
    here = layer(source)
    if here not in rank:
        continue
    for symbol in symbols:
        owners = defined.get(symbol, ())
        above = [o for o in owners if layer(o) in rank and rank[layer(o)] > rank[here]]
        # A symbol defined in the caller's layer or below as well is no upward call.
        if above and not any(layer(o) in rank and rank[layer(o)] <= rank[here] for o in owners):
            upward.append((source, symbol, sorted(above)))

names = subprocess.run(['c++filt'], input='\n'.join(s for _, s, _ in upward), check=True,
                       capture_output=True, text=True).stdout.splitlines()
known_path = os.path.join(root, 'scripts', 'layer_links_known_up.txt')
known = set(read_list(known_path)) if os.path.exists(known_path) else set()
found = set()
problems = []
for (source, _, owners), name in sorted(zip(upward, names)):
    key = f'{source} -> {name}'
    found.add(key)
    if key not in known:
        problems.append(f'{key} (defined in {", ".join(owners)}; game/{layer(source)} is below '
                        f'game/{layer(owners[0])} in game/layers.txt)')
if shrink and known - found:
    with open(known_path, encoding='utf-8') as f:
        lines = f.readlines()
    with open(known_path, 'w', encoding='utf-8') as f:
        f.writelines(l for l in lines if l.split('#', 1)[0].strip() not in known - found)
    known &= found
for key in sorted(known - found):
    problems.append(f'{key}: no longer called; remove the line from '
                    'scripts/layer_links_known_up.txt')
for p in problems:
    print(p)
print(f'layer links: {len(objects)} objects; known upward calls left: {len(found & known)}; '
      f'problems: {len(problems)}')
sys.exit(1 if problems else 0)
