"""Each ball as an icon, and as a texture by longitude and latitude."""
import itertools
import math

from .designs import ICON_VIEW, svg, use

WIDTH, HEIGHT = 256, 128
SEAM, SEAM_WIDTH, SEAM_COLOR = 3, 0.022, "#26305e"


def panel_at(column, row):
    """0 to 2 across a face's three strips, or SEAM. A ball is a blown-up cube whose faces' strips cross."""
    longitude, latitude = (column + 0.5) / WIDTH * math.tau, (row + 0.5) / HEIGHT * math.pi
    point = [math.sin(latitude) * math.cos(longitude), math.cos(latitude), math.sin(latitude) * math.sin(longitude)]
    face = max(range(3), key=lambda axis: abs(point[axis]))
    across, along = (point[(face + turn) % 3] / abs(point[face]) for turn in (1, 2))
    strip_edge = math.tan(math.pi / 12)
    if 1 - max(abs(across), abs(along)) < 2 * SEAM_WIDTH or abs(abs(across) - strip_edge) < SEAM_WIDTH:
        return SEAM
    return 1 if abs(across) < strip_edge else 0 if across < 0 else 2


def panel_paths():
    """The outline of each kind of panel, as runs of texels."""
    paths = [""] * (SEAM + 1)
    for row in range(HEIGHT):
        column = 0
        for panel, run in itertools.groupby(panel_at(x, row) for x in range(WIDTH)):
            length = len(list(run))
            paths[panel] += f"M{column} {row}h{length}v1h-{length}z"
            column += length
    return paths


def pictures(designs):
    paths = panel_paths()
    for ball, names in designs.balls.items():
        first, second, middle = map(designs.color, names)
        picture = use("volleyball", transform="scale(.92)", fill=first, color=second)
        yield f"BallIco/{ball}", svg(128, 128, ICON_VIEW, picture)
        panels = "".join(f'<path d="{d}" fill="{c}"/>' for d, c in zip(paths, (first, middle, second, SEAM_COLOR)))
        yield f"BallTexture/{ball}", svg(WIDTH, HEIGHT, f"0 0 {WIDTH} {HEIGHT}", panels, scale=1)
