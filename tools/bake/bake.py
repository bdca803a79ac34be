#!/usr/bin/env python3
"""Bakes the pictures and sounds of a checkout into a folder.

usage: bake.py PROJECT_FOLDER OUTPUT_FOLDER
"""
import pathlib
import sys

import pictures
import sounds
from oven import SourceError, bake_folder


def main():
    project, output = map(pathlib.Path, sys.argv[1:3])
    try:
        bake_folder(output / "pictures", pictures.jobs(project))
        bake_folder(output / "sounds", sounds.jobs(project))
    except SourceError as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()
