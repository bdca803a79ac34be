"""Pictures: assets/art/NAME.svg becomes NAME.png.

A source's width and height are its size in canvas pixels, and data-slice="top right bottom left" gives the borders
that do not stretch. Every source may use the gradients and symbols of assets/art/_palette.svg. A file whose root is
<pictures> holds several <svg id="..."> elements, named by its folder and their ids.
"""
import xml.etree.ElementTree as xml

from oven import Job, SourceError, run

SVG = "http://www.w3.org/2000/svg"
#: Pixels for each canvas pixel. Backdrops get fewer, to save memory.
SCALE, BACKDROP_SCALE, BACKDROP_WIDTH = 2, 1.25, 1000

xml.register_namespace("", SVG)


def parse(file):
    try:
        return xml.parse(file).getroot()
    except xml.ParseError as error:
        raise SourceError(file, error.position[0], error.msg) from None


def picture_job(name, svg, palette, source):
    """The job for one <svg> element; `source` is the file to blame."""
    try:
        width, height = float(svg.get("width")), float(svg.get("height"))
        borders = [float(word) for word in svg.get("data-slice", "0").split()]
    except (TypeError, ValueError):
        raise SourceError(source, 1, f"{name} needs a width, a height and borders that are plain numbers") from None
    svg.attrib.setdefault("viewBox", f"0 0 {width} {height}")
    svg[:0] = palette
    text = xml.tostring(svg, encoding="unicode")
    scale = BACKDROP_SCALE if width >= BACKDROP_WIDTH else SCALE

    def make(target):
        run(["rsvg-convert", "--zoom", scale, "--output", target], source, feed=text.encode())
        return {"w": width, "h": height, "slice": (borders * 4)[:4]}

    return Job(name, ".png", f"{scale} {text}", make)


def jobs(project):
    folder = project / "assets/art"
    palette = list(parse(folder / "_palette.svg"))
    for file in sorted(folder.rglob("[!_]*.svg")):
        root, name = parse(file), file.relative_to(folder).with_suffix("")
        if root.tag == f"{{{SVG}}}pictures":
            for svg in root:
                yield picture_job((name.parent / svg.get("id", "")).as_posix(), svg, palette, file)
        else:
            yield picture_job(name.as_posix(), root, palette, file)
