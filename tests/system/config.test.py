#!/usr/bin/env python3
"""Every tunable value that game or server reads without a default of its own is in the configuration of data/config.

A missing key never stops the game, but one read without a default gives -1, an empty text or an empty list, and
those are no place to start a season, a level ladder or a first squad from. Keys built at run time are not seen here.
"""
import glob
import json
import re
import sys

# The game: a whole number or a decimal with a second argument has its default at the place of use, and a flag is
# false when absent.
GAME_READ = re.compile(r'FindConfig(Int|Float|String|Json|_intList|_StringList|_floatList)\(\s*"([^"]+)"\s*([,)])')
# The server: a value read as a number or a text with an argument has its default there.
SERVER_READ = re.compile(r'config\(\)\["([^"]+)"\](\.as\w+\(\s*[^)\s])?')

configured = {}
for part in glob.glob("data/config/*.json"):
    with open(part, encoding="utf-8") as file:
        configured.update(json.load(file))


def reads(folder, pattern, has_default):
    for source in sorted(glob.glob(f"{folder}/**/*.[ch]*", recursive=True)):
        with open(source, encoding="utf-8") as file:
            text = file.read()
        for read in pattern.finditer(text):
            key = read.group(2) if pattern is GAME_READ else read.group(1)
            if not has_default(read) and key not in configured:
                yield f"{source}:{text.count(chr(10), 0, read.start()) + 1}: {key}"


missing = list(reads("src/game", GAME_READ, lambda read: read.group(3) == "," and read.group(1) in ("Int", "Float")))
missing += reads("src/backend", SERVER_READ, lambda read: read.group(2) is not None)
for line in missing:
    print(f"{line} is read without a default and is not in data/config", file=sys.stderr)
sys.exit(1 if missing else 0)
