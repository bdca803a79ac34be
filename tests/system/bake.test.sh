#!/usr/bin/env bash
# The bake step on a copy of the sources: it redoes only what a change touches, and names the line of a broken source.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r assets data "$scratch"
cp -r "$1/share/baked" "$scratch/out"
export XDG_CACHE_HOME=$scratch/cache
bake() { python3 -B tools/bake/bake.py "$scratch" "$scratch/out"; }
fail() { echo "$1" >&2; exit 1; }

draw() {
    cat >"$scratch/assets/art/trial.svg" <<END
<pictures xmlns="http://www.w3.org/2000/svg" width="8" height="8">
  <svg id="dot"><circle r="$1"/></svg>
  <svg id="user"><use href="#$2"/></svg>
</pictures>
END
}
draw 4 dot && bake
# Dated far back, rather than compared with a mark, so that a file redone in the same tick of the clock still shows.
find "$scratch/out" -type f -exec touch -d 2000-01-01 {} +
draw 6 dot && bake
redone=$(find "$scratch/out" -newermt 2000-01-02 \( -name '*.png' -o -name '*.wav' \) -printf '%f\n' | sort | xargs)
[[ $redone == "dot.png user.png" ]] || fail "redone: $redone"

refused() { message=$(bake 2>&1) && fail "accepted: $1"; [[ $message == *"$1"* ]] || fail "$message"; }
draw 6 nothing
refused "trial.svg:3: user uses #nothing"
draw 6 dot
printf '{\n"odd": {"layers": [{"play": "bell", "step": 1, "notes": "H9"}]}}' >"$scratch/assets/sounds/trial.json"
refused "trial.json:2: a layer is incomplete or wrong: H9"
