"""The sounds that SoX cannot make: played notes, voices in chorus and applause. All are lists of samples."""
import functools
import json
import math
import operator
import random
import re

RATE = 22050
NOTE = re.compile(r"([A-G])([#bp]?)(\d)")
SEMITONES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
#: "p" is the koron of Persian music, which lowers a note by about a quarter tone.
ACCIDENTALS = {"": 0, "#": 1, "b": -1, "p": -0.5}


def frequency(note):
    if not (parts := NOTE.fullmatch(note)):
        raise ValueError(f"{note} is not a note")
    letter, accidental, octave = parts.groups()
    return 440 * 2 ** ((SEMITONES[letter] + ACCIDENTALS[accidental]) / 12 + int(octave) - 4)


def mix_into(track, samples, seconds, gain):
    start = int(seconds * RATE)
    end = start + len(samples)
    track.extend([0.0] * (end - len(track)))
    track[start:end] = map(operator.add, track[start:end], [gain * sample for sample in samples])


@functools.cache
def tone(instrument_json, hertz):
    """One note. The partials are [ratio, level, decay a second]; "bend" starts it sharp and "noise" is the strike."""
    instrument = json.loads(instrument_json)
    seconds, attack, bend = instrument["seconds"], instrument.get("attack", 0.002), instrument.get("bend", 0)
    partials = [partial for partial in instrument["partials"] if partial[0] * hertz < RATE / 2]
    noise_level, noise_decay = instrument.get("noise", (0, 0))
    noise, samples = random.Random(0), []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        phase = math.tau * hertz * (t + bend * (1 - math.exp(-40 * t)) / 40)
        value = sum(level * math.exp(-decay * t) * math.sin(ratio * phase) for ratio, level, decay in partials)
        value += noise_level * math.exp(-noise_decay * t) * noise.uniform(-1, 1)
        samples.append(value * min(1, t / attack, 4 * (seconds - t) / seconds))
    return samples


def play(layer):
    """A word a step: "." rests, "+" joins a chord, "~" after it is a tremolo, and "|" only marks the bars."""
    instrument, step, touch = json.dumps(layer["play"]), layer["step"], random.Random(0)
    text = layer["notes"] if isinstance(layer["notes"], str) else " ".join(layer["notes"])
    track = []
    for index, word in enumerate(text.replace("|", " ").split() * layer.get("times", 1)):
        if word == ".":
            continue
        strikes = [(0, 0.8), (0.5, 0.55)] if word.endswith("~") else [(0, 1)]
        for note in word.rstrip("~").split("+"):
            for offset, gain in strikes:
                mix_into(track, tone(instrument, frequency(note)), (index + offset) * step, gain * touch.uniform(0.8, 1))
    return track


def chorus(layer):
    """Many buzzing voices whose pitch follows the factors in "tune"; filters then make a vowel of them."""
    people, tune, length = random.Random(layer["chorus"]), layer["tune"], int(layer["seconds"] * RATE)
    places = (i / length * (len(tune) - 1) for i in range(length))
    factors = [tune[int(at)] + (tune[int(at) + 1] - tune[int(at)]) * (at % 1) for at in places]
    track = []
    for _ in range(layer["chorus"]):
        hertz, waver, phase, voice = people.uniform(120, 300), people.uniform(15, 45) / RATE, 0, []
        for i, factor in enumerate(factors):
            phase = (phase + hertz * factor * (1 + 0.025 * math.sin(i * waver)) / RATE) % 1
            voice.append((phase - 0.5) * math.sin(math.pi * i / length))
        mix_into(track, voice, people.uniform(0, 0.25), people.uniform(0.5, 1))
    return track


def applause(layer):
    """That many claps a second, at random."""
    hands, track = random.Random(layer["applause"]), []
    kinds = [json.dumps({"seconds": 0.04, "attack": 0.0005, "partials": [[1, 0.5, 260]], "noise": [1, decay]})
             for decay in (130, 180, 240)]
    for _ in range(int(layer["applause"] * layer["seconds"])):
        clap = tone(hands.choice(kinds), hands.randrange(700, 2000, 150))
        mix_into(track, clap, hands.uniform(0, layer["seconds"]), hands.uniform(0.1, 1) ** 2)
    return track


#: By the key that marks a layer as theirs.
SOURCES = {"play": play, "chorus": chorus, "applause": applause}
