#!/usr/bin/env python3
"""Every tunable value that the game reads without a default of its own is in the configuration that the server sends.

A missing key never stops the game, but one read without a default gives -1, an empty text or an empty list, and
those are no place to start a season, a level ladder or a first squad from. Keys built at run time are not seen here.
"""
import glob
import json
import re
import sys

# A whole number or a decimal with a second argument has its default at the place of use; a flag is false when absent.
READ = re.compile(r'FindConfig(Int|Float|String|Json|_intList|_StringList|_floatList)\(\s*"([^"]+)"\s*([,)])')

configured = {}
for part in glob.glob("data/config/*.json"):
    with open(part, encoding="utf-8") as file:
        configured.update(json.load(file))

missing = []
for source in sorted(glob.glob("src/game/**/*.[ch]*", recursive=True)):
    with open(source, encoding="utf-8") as file:
        text = file.read()
    for read in READ.finditer(text):
        kind, key, default = read.groups()
        if default == "," and kind in ("Int", "Float"):
            continue
        if key not in configured:
            line = text.count("\n", 0, read.start()) + 1
            missing.append(f"{source}:{line}: {key} is read without a default and is not in data/config")

print("\n".join(missing), file=sys.stderr)
sys.exit(1 if missing else 0)
