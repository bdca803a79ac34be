"""Each kit as an icon, and as the texture that the athlete wears."""
from .designs import ICON_VIEW, svg, use


def icon(cloth, trim, shorts, pattern):
    body = f"""
        <path d="M-24 16h48l5 30h-25l-4-12-4 12h-25z" fill="{shorts}"/>
        <path d="M-26-40l-12 6-9 22 15 7 8-13zM26-40l12 6 9 22-15 7-8-13z" fill="{cloth}"/>
        <path d="M-47-12l15 7 3-5-16-7zM47-12l-15 7-3-5 16-7z" fill="{trim}" stroke-width="2"/>
        {use("kit-body", fill=cloth)}
        <g clip-path="url(#within-kit)" class="flat">
          {use(pattern, fill=trim, transform="translate(-27 -44) scale(.844 .86)")}
          <path d="M16-44q6 40-2 72h16v-72z" class="dusk" opacity=".7"/>
        </g>
        {use("kit-body", fill="none")}
        <path d="M-15-44q15 10 30 0l4 2L0-23l-19-19z" fill="{trim}" stroke-width="2"/>
        <path d="M-10-41q10 5 20 0L0-31z" class="dusk"/>"""
    return svg(128, 128, ICON_VIEW, body, outline=3)


def texture(cloth, trim, shorts, pattern):
    """The front and the back of the shirt lie side by side, over the sleeves and socks, over the shorts."""
    seams = cloth if shorts == trim else trim
    body = f"""
        <path d="M0 0h128v96H0z" fill="{cloth}"/><path d="M0 96h128v32H0z" fill="{shorts}"/>
        <g fill="{trim}">
          {use(pattern)}
          <path d="M0 0h128v4H0zM22 0h20L32 14zM64 72h64v8H64zM0 92h64v4H0zM64 82h64v3H64z"/>
        </g>
        <path d="M0 96h3v32H0zM61 96h6v32h-6zM125 96h3v32h-3z" fill="{seams}"/>"""
    return svg(128, 128, "0 0 128 128", body)


def pictures(designs):
    for kit, design in designs.kits.items():
        look = (*designs.kit_colors(kit), f"pattern-{design['pattern']}")
        yield f"kits/{kit}", icon(*look)
        yield f"KitTexture/{kit}", texture(*look)
