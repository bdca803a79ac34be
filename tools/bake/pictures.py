"""Pictures: assets/art/NAME.svg becomes NAME.png.

A source's width and height are its size in canvas pixels, and data-slice="top right bottom left" gives the borders
that do not stretch. A file whose root is <pictures> holds several <svg id="..."> elements, named by its folder and
their ids; they inherit the root's attributes and share its <defs>.

Every source may use what the files named _*.svg define, and draw another picture with <use href="#icons/coin"/>.
"""
import re
import xml.etree.ElementTree as xml

import composed
from oven import Job, SourceError, line_of, run

SVG = "http://www.w3.org/2000/svg"
#: Pixels for each canvas pixel, unless data-scale says otherwise. Backdrops get fewer, to save memory.
SCALE, BACKDROP_SCALE, BACKDROP_WIDTH = 2, 1.25, 1000
#: The attributes that belong to a picture's frame, and not to its drawing.
FRAME = {"id", "width", "height", "viewBox", "preserveAspectRatio", "data-slice", "data-scale"}
REFERENCE = re.compile(r"""(?:href="|url\()#([^")]+)""")
DEFINITION = re.compile(r'\bid="([^"]+)"')

xml.register_namespace("", SVG)


def parse(file):
    try:
        return xml.parse(file).getroot()
    except xml.ParseError as error:
        raise SourceError(file, error.position[0], error.msg) from None


def markup(element):
    return xml.tostring(element, encoding="unicode").strip()


def definitions(root):
    """The markup of everything in a file's <defs>, under each id that it holds."""
    texts = map(markup, root.iterfind(f"{{{SVG}}}defs/*"))
    return {name: text for text in texts for name in DEFINITION.findall(text)}


class Drawing:
    """One picture's source, with the definitions that only its own file can see."""

    def __init__(self, name, svg, origin, local=None):
        self.name, self.origin, self.local = name, origin, local or {}
        self.frame = {key: value for key, value in svg.items() if key in FRAME}
        group = xml.Element(f"{{{SVG}}}g", {key: value for key, value in svg.items() if key not in FRAME}, id=name)
        group.extend(svg)
        self.text = markup(group)


class Library:
    """What pictures may refer to. Each gets only what it uses, so that a change rebakes only what shows it."""

    def __init__(self, roots, drawings):
        self.styles = "".join(markup(style) for root in roots for style in root.iter(f"{{{SVG}}}style"))
        self.shared = {name: text for root in roots for name, text in definitions(root).items()}
        self.drawings = {drawing.name: drawing for drawing in drawings}

    def needs_of(self, drawing):
        found, known, unread = [], set(DEFINITION.findall(drawing.text)), [(drawing.text, drawing.local)]
        while unread:
            user, local = unread.pop()
            for name in REFERENCE.findall(user):
                if name not in known:
                    text, scope = self.find(name, local, drawing)
                    found.append(text)
                    known.update(DEFINITION.findall(text))
                    unread.append((text, scope))
        return "".join(found)

    def find(self, name, local, user):
        if text := local.get(name) or self.shared.get(name):
            return text, local
        if other := self.drawings.get(name):
            return other.text, other.local
        raise SourceError(*user.origin, f"{user.name} uses #{name}, which nothing defines")


def picture_job(drawing, library):
    frame = drawing.frame
    try:
        width, height = float(frame["width"]), float(frame["height"])
        borders = [float(word) for word in frame.get("data-slice", "0").split()]
        scale = float(frame.get("data-scale", BACKDROP_SCALE if width >= BACKDROP_WIDTH else SCALE))
    except (KeyError, ValueError):
        problem = f"{drawing.name} needs a width, a height and borders that are plain numbers"
        raise SourceError(*drawing.origin, problem) from None
    view = frame.get("viewBox", f"0 0 {width} {height}")
    aspect = f' preserveAspectRatio="{frame["preserveAspectRatio"]}"' if "preserveAspectRatio" in frame else ""
    text = (f'<svg xmlns="{SVG}" width="{width}" height="{height}" viewBox="{view}"{aspect}>'
            f"{library.styles}<defs>{library.needs_of(drawing)}</defs>{drawing.text}</svg>")

    def make(target):
        run(["rsvg-convert", "--zoom", scale, "--output", target], *drawing.origin, feed=text.encode())
        return {"w": width, "h": height, "slice": (borders * 4)[:4]}

    return Job(drawing.name, ".png", drawing.origin, f"{scale} {borders} {text}", make)


def read_drawings(file, name):
    root = parse(file)
    if root.tag != f"{{{SVG}}}pictures":
        yield Drawing(name.as_posix(), root, (file, 1))
        return
    text, local = file.read_text(encoding="utf-8"), definitions(root)
    for svg in root.iterfind(f"{{{SVG}}}svg"):
        svg.attrib = {**root.attrib, **svg.attrib}
        own = svg.get("id", "")
        yield Drawing((name.parent / own).as_posix(), svg, (file, line_of(text, own)), local)


def jobs(project):
    folder = project / "assets/art"
    drawings = [drawing for file in sorted(folder.rglob("[!_]*.svg"))
                for drawing in read_drawings(file, file.relative_to(folder).with_suffix(""))]
    drawings += [Drawing(name, xml.fromstring(svg), origin) for name, svg, origin in composed.pictures(project)]
    library = Library([parse(file) for file in sorted(folder.rglob("_*.svg"))], drawings)
    return [picture_job(drawing, library) for drawing in drawings]
