"""A portrait for every card, and the frames that show a card's rarity and level."""
from .designs import pick, svg, use

#: By "skintype"; the athlete's skin textures have the same tones.
SKINS = ["#ffdcbc", "#f3c59b", "#e0a878", "#c58a5a", "#9c6540", "#6e452b"]
IRISES = ["#4a2c17", "#2b1a10", "#6b4526", "#2f6f5a", "#3a6ea5"]
BEARDS, JAWS, HAIRS, LONG_HAIR = 4, 3, 8, 6
#: The faces of the provinces' players, who have no cards of their own.
STORY_FACES = 162
FRAME_PREFIXES = {"N-": "Regular", "R_": "Professional", "L_": "SuperStar"}
TOP_FRAME_LEVEL = 6


def portrait(card, cloth, trim):
    skin, hair, face = SKINS[card["skintype"]], card["hirecolor"], card["faceid"] - 1

    def feature(name, count, **attributes):
        return use(f"{name}-{pick(range(count), card['id'], name)}", **attributes)

    parts = [
        use(f"hair-{LONG_HAIR}-behind", fill=hair) if card["hireid"] == LONG_HAIR else "",
        use("neck", fill=skin),
        use("shoulders", fill=cloth, color=trim),
        use("ears", fill=skin),
        use(f"jaw-{face // BEARDS % JAWS}", fill=skin),
        use("cheek-shade"),
        feature("eyes", 3, fill=pick(IRISES, card["id"])),
        feature("brows", 3, fill=hair, stroke=hair, stroke_width=1),
        use(f"beard-{face % BEARDS}", fill=hair),
        feature("nose", 3),
        feature("mouth", 4),
        use(f"hair-{card['hireid']}", fill=hair),
    ]
    return svg(138, 140, "-57.5 -64 115 116.67", "".join(parts), outline=1.8)


def story_card(name):
    return {
        "id": name,
        "skintype": pick([0, 1, 1, 2, 2, 3, 4], name, "skin"),
        "hirecolor": pick(["#1d1a1f", "#1d1a1f", "#3b2a20", "#6b4526"], name, "colour"),
        "faceid": pick(range(BEARDS * JAWS), name, "face") + 1,
        "hireid": pick(range(HAIRS), name, "hair") + 1,
    }


def frame(rarity, level):
    """Each level adds an ornament to the rarity's plain frame."""
    ornaments = "".join(use(f"card-ornament-{step}") for step in range(1, level + 1))
    return svg(150, 212, "0 0 150 212", use(f"cards/{rarity}") + ornaments)


def pictures(designs):
    shirts = {team["teamid"]: team["homeshirt"] for team in designs.teams}
    for card in designs.cards:
        cloth, trim, _ = designs.kit_colors(shirts.get(card["nation"], "W"))
        yield f"portraits/{card['id']}", portrait(card, cloth, trim)
    for number in range(1, STORY_FACES + 1):
        card = story_card(f"OTR{number}")
        yield f"portraits/{card['id']}", portrait(card, designs.color("turquoise"), designs.color("white"))
    for prefix, rarity in FRAME_PREFIXES.items():
        for level in range(TOP_FRAME_LEVEL + 1):
            yield f"cards/{prefix}{level}", frame(rarity, level)
