"""The tables that composed pictures are made from, and the markup that they share."""
import hashlib

from oven import SourceError, line_of, read_json

INK = "#0a0f2b"
#: The frame of an icon: a radius of 50 round the origin.
ICON_VIEW = "-50 -50 100 100"


class Designs:
    def __init__(self, project):
        self.file = project / "assets/art/designs.json"
        tables = read_json(self.file)
        self.colors, self.kits, self.balls, self.crests = (tables[key] for key in ("colors", "kits", "balls", "crests"))
        self.teams = read_json(project / "data/teams.json")
        self.cards = read_json(project / "data/cards.json")

    def color(self, name):
        if name not in self.colors:
            raise SourceError(self.file, line_of(self.file.read_text(encoding="utf-8"), name), f"no colour {name}")
        return self.colors[name]

    def kit_colors(self, kit):
        """A kit's cloth, trim and shorts."""
        if kit not in self.kits:
            raise SourceError(self.file, 1, f"the kit {kit} has no design")
        return [self.color(self.kits[kit][part]) for part in ("cloth", "trim", "shorts")]


def pick(choices, *seed):
    """One of the choices, always the same for the same seed."""
    return choices[int(hashlib.sha1(repr(seed).encode()).hexdigest(), 16) % len(choices)]


def use(part, **attributes):
    words = "".join(f' {key.replace("_", "-")}="{value}"' for key, value in attributes.items())
    return f'<use href="#{part}"{words}/>'


def svg(width, height, view, body, outline=0, scale=2):
    """A whole picture. Its shapes have an ink outline of that width."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{view}" '
            f'data-scale="{scale}" stroke="{INK}" stroke-width="{outline}" stroke-linejoin="round" '
            f'stroke-linecap="round">{body}</svg>')
