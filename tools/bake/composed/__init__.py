"""Pictures that are put together from shared parts, one for each row of the game's tables."""
from . import balls, cards, crests, kits
from .designs import Designs


def pictures(project):
    """Yields each picture's name, its SVG, and the place to blame for it."""
    designs = Designs(project)
    for module in (balls, cards, crests, kits):
        for name, svg in module.pictures(designs):
            yield name, svg, (designs.file, 1)
