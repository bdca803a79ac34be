"""Sounds: each recipe in assets/sounds/GROUP.json becomes NAME.wav.

A recipe is {"layers": [...], "effects": "...", "peak": decibels}. A layer is a chain of SoX effects that starts with
"synth", or {"say": text, "effects": "..."}. The layers are mixed, the effects applied, and the peak is set last.
"""
import json
import pathlib
import tempfile
import wave

from oven import Job, read_json, run

FORMAT = ["-r", "44100", "-c", "1"]
#: Without -R, SoX's noise differs from run to run.
SOX = ["sox", "-R", "-V1"]
DEFAULT_PEAK = -6


def render_layer(layer, file, blame):
    if isinstance(layer, str):
        run([*SOX, "-n", *FORMAT, file, *layer.split()], *blame)
    else:
        speech = run(["espeak-ng", "-v", "fa", "--stdout", "--stdin"], *blame, feed=layer["say"].encode())
        run([*SOX, "-t", "wav", "-", *FORMAT, file, *layer.get("effects", "").split()], *blame, feed=speech)


def sound_job(name, recipe, group, blame):
    def make(target):
        with tempfile.TemporaryDirectory() as scratch:
            files = [pathlib.Path(scratch) / f"{i}.wav" for i in range(len(recipe["layers"]))]
            for layer, file in zip(recipe["layers"], files):
                render_layer(layer, file, blame)
            mixing = ["-m"] if len(files) > 1 else []
            finish = [*recipe.get("effects", "").split(), "norm", recipe.get("peak", DEFAULT_PEAK)]
            run([*SOX, *mixing, *files, "-b", "16", "-t", "wavpcm", target, *finish], *blame)
        with wave.open(str(target)) as baked:
            return {"group": group, "seconds": baked.getnframes() / baked.getframerate()}

    return Job(name, ".wav", blame, json.dumps([group, recipe]), make)


def jobs(project):
    for file in sorted((project / "assets/sounds").glob("*.json")):
        text = file.read_text(encoding="utf-8")
        for name, recipe in read_json(file).items():
            line = text.count("\n", 0, text.find(f'"{name}"')) + 1
            yield sound_job(name, recipe, file.stem, (file, line))
