"""Runs baking jobs side by side, and only those whose source has changed.

Results are also kept in the user's cache folder under the hash of their recipe, so that another checkout or a clean
build only copies them. That folder may be deleted at any time.
"""
import concurrent.futures
import contextlib
import dataclasses
import hashlib
import json
import os
import pathlib
import shutil
import subprocess
import tempfile
from typing import Callable

CACHE = pathlib.Path(os.environ.get("XDG_CACHE_HOME") or pathlib.Path.home() / ".cache") / "pertasa-bake"


class SourceError(Exception):
    """A source that cannot be baked. The message names the file and the line."""

    def __init__(self, file, line, problem):
        super().__init__(f"{file}:{line}: {problem}")


@dataclasses.dataclass
class Job:
    name: str
    suffix: str
    #: The file and the line to blame.
    origin: tuple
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


def line_of(text, word):
    """The line on which a quoted word first stands."""
    return text.count("\n", 0, max(text.find(f'"{word}"'), 0)) + 1


def run(command, source, line=1, feed=None):
    done = subprocess.run([str(word) for word in command], input=feed, capture_output=True, check=False)
    if done.returncode != 0:
        raise SourceError(source, line, done.stderr.decode(errors="replace").strip())
    return done.stdout


def make_through_cache(job, target):
    cached = CACHE / job.stamp
    try:
        shutil.copyfile(cached / "result", target)
        return json.loads((cached / "entry.json").read_text(encoding="utf-8"))
    except (OSError, ValueError):
        entry = job.make(target)
    # One rename publishes the result, as other builds may be reading. A cache that cannot be written only costs time.
    with contextlib.suppress(OSError):
        CACHE.mkdir(parents=True, exist_ok=True)
        with tempfile.TemporaryDirectory(dir=CACHE) as scratch:
            draft = pathlib.Path(scratch) / "draft"
            draft.mkdir()
            shutil.copyfile(target, draft / "result")
            (draft / "entry.json").write_text(json.dumps(entry), encoding="utf-8")
            draft.rename(cached)
    return entry


def with_unique_names(jobs):
    seen = {}
    for job in jobs:
        if (first := seen.setdefault(job.name, job)) is not job:
            raise SourceError(*job.origin, f"{job.name} is already made by {first.origin[0]}")
    return seen.values()


def bake_folder(folder, jobs):
    """Leaves the jobs' files in the folder, with index.json that describes them."""
    index_file = folder / "index.json"
    before = read_json(index_file) if index_file.exists() else {}

    def bake(job):
        target = folder / (job.name + job.suffix)
        if before.get(job.name, {}).get("stamp") == job.stamp and target.exists():
            return job.name, before[job.name]
        target.parent.mkdir(parents=True, exist_ok=True)
        return job.name, {**make_through_cache(job, target), "stamp": job.stamp}

    folder.mkdir(parents=True, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        index = dict(sorted(pool.map(bake, with_unique_names(jobs))))
    if index != before or not index_file.exists():
        draft = index_file.with_suffix(".new")
        draft.write_text(json.dumps(index, indent=0), encoding="utf-8")
        draft.replace(index_file)
