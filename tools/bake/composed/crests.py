"""The logos of clubs and nations, named by their numbers."""
from .designs import ICON_VIEW, pick, svg, use

#: The clubs' numbers. One with no design of its own gets a mixture of the parts.
CLUB_NUMBERS = range(1000, 1070)
OUTLINES = ["shield", "round", "star", "arch", "banner"]
PATTERNS = ["stripes", "hoops", "sash", "chevron", "rays", "yoke"]
EMBLEMS = ["ball", "wave", "swan", "dawn", "paw", "bird", "peak", "cypress", "tower", "bolt", "crown"]
FIELDS = ["navy", "blue", "green", "red", "wine", "violet", "turquoise", "black"]
TRIMS = ["white", "gold", "yellow", "sky"]


def crest(outline, rim, field, emblem):
    shape = f"outline-{outline}"
    body = f"""
        <mask id="inside">{use(shape, fill="#fff", stroke="none", transform="scale(.85)")}</mask>
        {use(shape, fill=rim)}
        <g mask="url(#inside)" class="flat">{field}<path d="M0-50h50v100H0z" class="dusk" opacity=".6"/></g>
        {use(shape, fill="none", stroke_width=2, transform="scale(.85)")}
        {emblem}"""
    return svg(128, 128, ICON_VIEW, body, outline=3.5)


def club(designs, design):
    field, trim = designs.color(design["field"]), designs.color(design["trim"])
    pattern = use(f"pattern-{design['pattern']}", fill=trim, opacity=0.25,
                  transform="translate(-45 -50) scale(1.41 1.2)")
    emblem = use(f"emblem-{design['emblem']}", fill=trim, stroke_width=2.5)
    return crest(design["outline"], trim, f'<circle r="70" fill="{field}"/>{pattern}', emblem)


def mixture(number):
    return {
        "outline": OUTLINES[number % len(OUTLINES)],
        "emblem": EMBLEMS[number % len(EMBLEMS)],
        "field": FIELDS[number % len(FIELDS)],
        "pattern": pick(PATTERNS, number),
        "trim": pick(TRIMS, number, "trim"),
    }


def nation(code):
    flag = use(f"flags/{code}", transform="translate(-45 -42) scale(1.5)")
    foot = '<path d="M-50 16h100v34h-100z" fill="#17235f" stroke="#0a0f2b" stroke-width="2"/>'
    is_classic = code.endswith("_C")
    emblem = use("emblem-crown" if is_classic else "emblem-ball", transform="translate(0 24) scale(.56)")
    return crest("banner" if is_classic else "shield", "url(#gold)", flag + foot, emblem)


def pictures(designs):
    for number in CLUB_NUMBERS:
        yield f"logos/{number}", club(designs, designs.crests.get(str(number)) or mixture(number))
    for team in designs.teams:
        yield f"logos/{team['logoid']}", nation(team["teamid"])
