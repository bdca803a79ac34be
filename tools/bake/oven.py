"""Runs baking jobs side by side, and only those whose source has changed."""
import concurrent.futures
import dataclasses
import hashlib
import json
import os
import pathlib
import subprocess
from typing import Callable


class SourceError(Exception):
    """A source that cannot be baked. The message names the file and the line."""

    def __init__(self, file, line, problem):
        super().__init__(f"{file}:{line}: {problem}")


@dataclasses.dataclass
class Job:
    name: str
    suffix: str
    #: Everything that the result depends on.
    recipe: str
    #: Writes the file that it is given, and returns the job's entry in the index.
    make: Callable[[pathlib.Path], dict]

    @property
    def stamp(self):
        return hashlib.sha1(self.recipe.encode()).hexdigest()[:16]


def read_json(file):
    try:
        return json.loads(file.read_text(encoding="utf-8"))
    except json.JSONDecodeError as error:
        raise SourceError(file, error.lineno, error.msg) from None


def run(command, source, line=1, feed=None):
    done = subprocess.run([str(word) for word in command], input=feed, capture_output=True, check=False)
    if done.returncode != 0:
        raise SourceError(source, line, done.stderr.decode(errors="replace").strip())
    return done.stdout


def bake_folder(folder, jobs):
    """Leaves the jobs' files in the folder, with index.json that describes them."""
    index_file = folder / "index.json"
    before = read_json(index_file) if index_file.exists() else {}

    def bake(job):
        target = folder / (job.name + job.suffix)
        if before.get(job.name, {}).get("stamp") == job.stamp and target.exists():
            return job.name, before[job.name]
        target.parent.mkdir(parents=True, exist_ok=True)
        return job.name, {**job.make(target), "stamp": job.stamp}

    folder.mkdir(parents=True, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        index = dict(sorted(pool.map(bake, jobs)))
    if index != before or not index_file.exists():
        draft = index_file.with_suffix(".new")
        draft.write_text(json.dumps(index, indent=0), encoding="utf-8")
        draft.replace(index_file)
