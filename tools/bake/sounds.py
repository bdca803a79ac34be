"""Sounds: each recipe in assets/sounds/GROUP.json becomes NAME.wav.

A recipe is {"layers": [...], "effects": "...", "loop": seconds, "peak": decibels, "group": "..."}, of which only the
layers are needed. They are mixed and the effects applied; what rings on past a loop's end is laid over its start; the
peak is set last. The entry "*" gives defaults for its file, and a recipe that is only a text is that text spoken.

A layer is a chain of SoX effects that starts with "synth", or an object with "effects" and one of
    "say": text, with "speed" and "pitch"
    "play": an instrument of _instruments.json, with "notes", "step" and "times"
    "chorus": voices, with "seconds" and "tune"
    "applause": claps a second, with "seconds"
A recipe with "cards" is made once for each card of that type, with {id} and {name} filled in.
"""
import array
import json
import pathlib
import tempfile
import wave

import synth
from oven import Job, SourceError, line_of, read_json, run

FORMAT = ["-r", "44100", "-c", "1"]
#: Without -R, SoX's noise differs from run to run.
SOX = ["sox", "-R", "-V1"]
DEFAULT_PEAK = -6
REMOVE_OFFSET = ["highpass", 25]
#: The peak of a computed layer, which leaves room for filters that boost.
LAYER_PEAK = 0.25
#: A change to the code changes what a recipe gives.
CODE = "".join(pathlib.Path(file).read_text(encoding="utf-8") for file in (__file__, synth.__file__))


def source_of(layer, blame):
    """The SoX options that read a layer's raw sound from standard input, and that sound."""
    if "say" in layer:
        voice = ["-v", "fa", "-a", 50, "-s", layer.get("speed", 165), "-p", layer.get("pitch", 48)]
        return ["-t", "wav"], run(["espeak-ng", *voice, "--stdout", "--stdin"], *blame, feed=layer["say"].encode())
    try:
        (kind,) = synth.SOURCES.keys() & layer.keys()
        samples = synth.SOURCES[kind](layer)
        gain = LAYER_PEAK / max(map(abs, samples))
    except (KeyError, ValueError) as error:
        raise SourceError(*blame, f"a layer is incomplete or wrong: {error}") from None
    return ["-t", "f32", "-r", synth.RATE, "-c", 1], array.array("f", (gain * x for x in samples)).tobytes()


def render_layer(layer, file, blame):
    if isinstance(layer, str):
        run([*SOX, "-n", *FORMAT, file, *layer.split()], *blame)
    else:
        options, sound = source_of(layer, blame)
        run([*SOX, *options, "-", *FORMAT, "-b", 32, file, *layer.get("effects", "").split()], *blame, feed=sound)


def mix(files, output, effects, blame):
    run([*SOX, *(["-m"] if len(files) > 1 else []), *files, *output, *effects], *blame)


def render(recipe, target, scratch, blame):
    layers = [scratch / f"{i}.wav" for i in range(len(recipe["layers"]))]
    for layer, file in zip(recipe["layers"], layers):
        render_layer(layer, file, blame)
    whole, head, tail = (scratch / f"{name}.wav" for name in ("whole", "head", "tail"))
    mix(layers, [whole], [*REMOVE_OFFSET, *recipe.get("effects", "").split()], blame)
    pieces = [whole]
    if "loop" in recipe:
        mix([whole], [head], ["trim", 0, recipe["loop"]], blame)
        mix([whole], [tail], ["trim", recipe["loop"]], blame)
        pieces = [head, tail]
    mix(pieces, ["-b", 16, "-t", "wavpcm", target], ["norm", recipe.get("peak", DEFAULT_PEAK)], blame)


def sound_job(name, recipe, blame):
    def make(target):
        with tempfile.TemporaryDirectory() as scratch:
            render(recipe, target, pathlib.Path(scratch), blame)
        with wave.open(str(target)) as baked:
            return {"group": recipe["group"], "seconds": baked.getnframes() / baked.getframerate()}

    return Job(name, ".wav", blame, json.dumps(recipe) + CODE, make)


def completed(recipe, defaults, instruments, blame):
    recipe = {**defaults, **({"layers": [{"say": recipe}]} if isinstance(recipe, str) else recipe)}
    if not recipe.get("layers"):
        raise SourceError(*blame, "a recipe needs layers")
    for layer in recipe["layers"]:
        if isinstance(layer, dict) and "play" in layer:
            if layer["play"] not in instruments:
                raise SourceError(*blame, f"there is no instrument {layer['play']}")
            layer["play"] = instruments[layer["play"]]
    return recipe


def for_each_card(name, recipe, cards):
    for card in cards:
        if card["type"] == recipe["cards"]:
            text = json.dumps(recipe).replace("{name}", json.dumps(card["fr_nikname"])[1:-1])
            yield name.replace("{id}", card["id"]), json.loads(text)


def jobs(project):
    folder = project / "assets/sounds"
    instruments, cards = read_json(folder / "_instruments.json"), read_json(project / "data/cards.json")
    for file in sorted(folder.glob("[!_]*.json")):
        text, recipes = file.read_text(encoding="utf-8"), read_json(file)
        defaults = {"group": file.stem, **recipes.pop("*", {})}
        for name, written in recipes.items():
            blame = file, line_of(text, name)
            recipe = completed(written, defaults, instruments, blame)
            for clip in for_each_card(name, recipe, cards) if "cards" in recipe else [(name, recipe)]:
                yield sound_job(*clip, blame)
