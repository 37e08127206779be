#!/usr/bin/env python3
"""Draws the app's full-colour images (app icons, coin faces, sign-in and messenger marks, the
guide hands) as SVG files into Zerezozu/Interface/Resources/Images/.

The single-colour icons are glyphs of the icon font, declared in
Zerezozu/Interface/Resources/ImageGlyphs.txt; this script draws only what the font has no glyph for.
Standard library only, and deterministic: running it again writes the same bytes, so the
committed files only change when this script does. Usage: scripts/make-images.py [output-dir]
"""

import math
import sys
from pathlib import Path


def svg(size, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}">{body}</svg>\n')


def f(value):
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return text if text != "-0" else "0"


def polar(cx, cy, r, degrees):
    a = math.radians(degrees - 90)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def slice_path(cx, cy, r, start, end):
    x1, y1 = polar(cx, cy, r, start)
    x2, y2 = polar(cx, cy, r, end)
    large = 1 if end - start > 180 else 0
    return (f"M{f(cx)} {f(cy)}L{f(x1)} {f(y1)}A{f(r)} {f(r)} 0 {large} 1 {f(x2)} {f(y2)}Z")


# --- App icons: a wheel of six slices under a pointer, on a rounded square. ---

APP_ICONS = {
    "app_icon": ("#FFF6E9", ["#FF6B5B", "#FFB443", "#FFE066", "#5CD68B", "#4DA3FF", "#A07CF2"],
                 "#2B2B2B"),
    "app_icon_dark": ("#17181C", ["#E0574A", "#E59B34", "#E6C955", "#4DBA78", "#3F8DE0",
                                  "#8A69D6"], "#F2F2F2"),
    "app_icon_lunar": ("#8E1B1B", ["#D8342B", "#F2C14E", "#B3241C", "#F7D774", "#C92A22",
                                   "#EDB23A"], "#F7D774"),
    "app_icon_neon": ("#0B0B1A", ["#FF2E97", "#00E5FF", "#B6FF00", "#FF9E00", "#7A5CFF",
                                  "#00FFA3"], "#FFFFFF"),
    "app_icon_pride": ("#FFFFFF", ["#E40303", "#FF8C00", "#FFED00", "#008026", "#24408E",
                                   "#732982"], "#1E1E1E"),
    "app_icon_spring": ("#EFF8EC", ["#F7A8C4", "#B8E0A0", "#FFD6A5", "#9ED8DB", "#FDE68A",
                                    "#C3B1E1"], "#4A6B3A"),
}


def app_icon(background, colours, pointer):
    parts = [f'<rect width="1024" height="1024" rx="228" fill="{background}"/>']
    step = 360 / len(colours)
    for i, colour in enumerate(colours):
        parts.append(f'<path d="{slice_path(512, 560, 360, i * step, (i + 1) * step)}" '
                     f'fill="{colour}"/>')
    parts.append(f'<circle cx="512" cy="560" r="360" fill="none" stroke="{pointer}" '
                 'stroke-width="24"/>')
    parts.append(f'<circle cx="512" cy="560" r="64" fill="{pointer}"/>')
    parts.append(f'<path d="M512 250L452 130H572Z" fill="{pointer}"/>')
    return svg(1024, "".join(parts))


# --- Coin faces: a rimmed disc in the design's metal with the design's mark. ---

COINS = {
    # design: (face, rim, mark colour)
    "chinese": ("#D9A441", "#A8772A", "#7A5214"),
    "chip": ("#C62E2E", "#F4F4F4", "#F4F4F4"),
    "constantine": ("#D4B36A", "#9C7E3C", "#6E5421"),
    "panda": ("#E8E8E8", "#B9B9B9", "#1F1F1F"),
    "pirate": ("#C9A227", "#8C6D12", "#3B2A05"),
    "rome": ("#C7C7C7", "#8F8F8F", "#4A4A4A"),
}


def coin_marks(design, side, mark):
    """The mark at the coin's centre (a 512 × 512 face, centre 256, 256)."""
    if design == "chinese":
        hole = '<rect x="216" y="216" width="80" height="80" fill="#2B1D08"/>'
        if side == "heads":
            bars = "".join(
                f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="6" fill="{mark}"/>'
                for x, y, w, h in [(226, 120, 60, 70), (226, 322, 60, 70), (120, 226, 70, 60),
                                   (322, 226, 70, 60)])
            return bars + hole
        dots = "".join(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="22" fill="{mark}"/>'
                       for cx, cy in [polar(256, 256, 130, a) for a in (45, 135, 225, 315)])
        return f'<rect x="196" y="196" width="120" height="120" fill="none" stroke="{mark}" ' \
               f'stroke-width="12"/>{dots}{hole}'
    if design == "chip":
        notches = "".join(
            f'<path d="{slice_path(256, 256, 236, a - 9, a + 9)}" fill="{mark}"/>'
            for a in range(0, 360, 45))
        ring = f'<circle cx="256" cy="256" r="150" fill="none" stroke="{mark}" ' \
               'stroke-width="10" stroke-dasharray="24 16"/>'
        if side == "heads":
            points = " ".join(f"{f(x)},{f(y)}" for x, y in
                              [polar(256, 256, 90 if i % 2 == 0 else 38, i * 36)
                               for i in range(10)])
            return notches + ring + f'<polygon points="{points}" fill="{mark}"/>'
        return notches + ring + f'<circle cx="256" cy="256" r="70" fill="none" ' \
                                f'stroke="{mark}" stroke-width="18"/>'
    if design == "constantine":
        if side == "heads":
            # A profile bust: head, neck and shoulders, with a laurel band.
            return (f'<circle cx="262" cy="210" r="72" fill="{mark}"/>'
                    f'<path d="M218 262Q236 300 232 330H292Q284 300 300 268Z" fill="{mark}"/>'
                    f'<path d="M150 400Q256 300 362 400Z" fill="{mark}"/>'
                    f'<path d="M196 176Q262 130 326 176" fill="none" stroke="#F3E2AE" '
                    'stroke-width="12"/>')
        return (f'<path d="M256 130L286 220H380L304 276L334 366L256 310L178 366L208 276L132 '
                f'220H226Z" fill="{mark}"/>')
    if design == "panda":
        if side == "heads":
            return (f'<circle cx="176" cy="168" r="48" fill="{mark}"/>'
                    f'<circle cx="336" cy="168" r="48" fill="{mark}"/>'
                    '<circle cx="256" cy="272" r="124" fill="#FFFFFF"/>'
                    f'<ellipse cx="208" cy="252" rx="32" ry="42" fill="{mark}" '
                    'transform="rotate(-25 208 252)"/>'
                    f'<ellipse cx="304" cy="252" rx="32" ry="42" fill="{mark}" '
                    'transform="rotate(25 304 252)"/>'
                    '<circle cx="212" cy="248" r="10" fill="#FFFFFF"/>'
                    '<circle cx="300" cy="248" r="10" fill="#FFFFFF"/>'
                    f'<ellipse cx="256" cy="312" rx="22" ry="15" fill="{mark}"/>')
        stalks = "".join(
            f'<rect x="{x}" y="120" width="34" height="272" rx="10" fill="#3E8E41"/>'
            f'<rect x="{x - 4}" y="200" width="42" height="10" fill="#2E6B30"/>'
            f'<rect x="{x - 4}" y="300" width="42" height="10" fill="#2E6B30"/>'
            for x in (186, 240, 294))
        return stalks
    if design == "pirate":
        if side == "heads":
            return (f'<path d="M166 236A90 90 0 1 1 346 236Q346 290 310 306V346H202V306Q166 '
                    f'290 166 236Z" fill="{mark}"/>'
                    '<circle cx="220" cy="240" r="28" fill="#C9A227"/>'
                    '<circle cx="292" cy="240" r="28" fill="#C9A227"/>'
                    '<path d="M256 270L240 300H272Z" fill="#C9A227"/>'
                    '<path d="M222 330V346M246 330V346M270 330V346M294 330V346" '
                    'stroke="#C9A227" stroke-width="8"/>')
        return (f'<path d="M150 150L362 362M362 150L150 362" stroke="{mark}" '
                'stroke-width="30" stroke-linecap="round"/>'
                f'<circle cx="256" cy="256" r="40" fill="{mark}"/>')
    if design == "rome":
        if side == "heads":
            leaves = "".join(
                f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="14" ry="28" fill="{mark}" '
                f'transform="rotate({f(a)} {f(x)} {f(y)})"/>'
                for a in list(range(200, 341, 20)) + list(range(20, 161, 20))
                for x, y in [polar(256, 256, 130, a)])
            return leaves + f'<circle cx="256" cy="256" r="60" fill="{mark}"/>'
        # A temple front: pediment, four columns, a step.
        columns = "".join(f'<rect x="{x}" y="220" width="28" height="120" fill="{mark}"/>'
                          for x in (170, 222, 274, 326))
        return (f'<path d="M150 212L256 140L362 212Z" fill="{mark}"/>{columns}'
                f'<rect x="150" y="344" width="212" height="26" fill="{mark}"/>')
    raise ValueError(design)


def coin(design, side):
    face, rim, mark = COINS[design]
    body = (f'<circle cx="256" cy="256" r="250" fill="{rim}"/>'
            f'<circle cx="256" cy="256" r="224" fill="{face}"/>'
            f'<circle cx="256" cy="256" r="206" fill="none" stroke="{rim}" stroke-width="6"/>'
            + coin_marks(design, side, mark))
    return svg(512, body)


# --- Sign-in and messenger marks: a tile in the service's colour with a simple mark. ---

BUBBLE = "M20 26C20 16 30 10 40 10S60 16 60 26 50 42 40 42C36 42 33 41 30 40L22 44 24 37C21 " \
         "34 20 30 20 26Z"
SMALL_BUBBLE = "M46 40C46 32 54 27 62 27S78 32 78 40 70 53 62 53C59 53 57 52 55 51L49 54 50 " \
               "49C47 47 46 44 46 40Z"
MARKS = {
    # name: (tile colour, mark body drawn in white on an 88 × 88 tile)
    "login_type_alipay": ("#1677FF", '<path d="M24 30H64M44 22V56M28 44H60Q54 62 30 66M46 '
                                     '50Q56 60 68 64" fill="none" stroke="#fff" '
                                     'stroke-width="6" stroke-linecap="round"/>'),
    "social_alipay": ("#1677FF", '<path d="M24 30H64M44 22V56M28 44H60Q54 62 30 66M46 '
                                 '50Q56 60 68 64" fill="none" stroke="#fff" '
                                 'stroke-width="6" stroke-linecap="round"/>'),
    "login_type_apple": ("#000000", '<path d="M44 28C50 28 54 22 54 16 48 16 42 22 44 28ZM30 '
                                    '34C18 40 20 64 32 72 38 76 42 72 44 72S50 76 56 72C62 68 '
                                    '66 60 68 54 60 50 58 40 64 34 56 26 48 32 44 32S34 30 30 '
                                    '34Z" fill="#fff"/>'),
    "login_type_google": ("#FFFFFF", '<path d="M64 44A20 20 0 1 1 58 30" fill="none" '
                                     'stroke="#4285F4" stroke-width="9" '
                                     'stroke-linecap="round"/><path d="M46 44H66" '
                                     'stroke="#34A853" stroke-width="9" '
                                     'stroke-linecap="round"/>'),
    "login_type_wechat": ("#07C160", f'<path d="{BUBBLE}" fill="#fff"/>'
                                     f'<path d="{SMALL_BUBBLE}" fill="#fff" stroke="#07C160" '
                                     'stroke-width="3"/>'),
    "social_wechat": ("#07C160", f'<path d="{BUBBLE}" fill="#fff"/>'
                                 f'<path d="{SMALL_BUBBLE}" fill="#fff" stroke="#07C160" '
                                 'stroke-width="3"/>'),
    "social_moments": ("#FFFFFF", "".join(
        f'<path d="{slice_path(44, 44, 26, a, a + 50)}" fill="{c}"/>'
        for a, c in zip(range(0, 360, 60), ["#F44336", "#FF9800", "#FFEB3B", "#4CAF50",
                                            "#2196F3", "#9C27B0"]))
        + '<circle cx="44" cy="44" r="10" fill="#FFFFFF"/>'),
    "social_messages": ("#34C759", '<path d="M16 42C16 28 28 18 44 18S72 28 72 42 60 66 44 66'
                                   'C40 66 36 65 33 64L20 70 23 59C18 54 16 48 16 42Z" '
                                   'fill="#fff"/>'),
    "social_qq": ("#12B7F5", '<ellipse cx="44" cy="40" rx="18" ry="22" fill="#fff"/>'
                             '<ellipse cx="44" cy="64" rx="22" ry="8" fill="#fff"/>'
                             '<circle cx="37" cy="36" r="3" fill="#12B7F5"/>'
                             '<circle cx="51" cy="36" r="3" fill="#12B7F5"/>'),
    "social_qzone": ("#FECE00", '<path d="M44 14L53 34 74 36 58 50 63 72 44 60 25 72 30 50 '
                                '14 36 35 34Z" fill="#fff"/>'),
    "social_telegram": ("#2AABEE", '<path d="M18 42L68 22 60 68 44 56 36 66 34 52 60 30 30 '
                                   '48Z" fill="#fff"/>'),
    "social_whatsapp": ("#25D366", '<circle cx="44" cy="42" r="24" fill="none" stroke="#fff" '
                                   'stroke-width="6"/><path d="M24 70L28 56 38 62Z" '
                                   'fill="#fff"/><path d="M36 34Q38 50 54 52" fill="none" '
                                   'stroke="#fff" stroke-width="6" stroke-linecap="round"/>'),
    "social_tiktok": ("#111111", '<path d="M48 16V54A10 10 0 1 1 38 44" fill="none" '
                                 'stroke="#25F4EE" stroke-width="8" '
                                 'stroke-linecap="round"/><path d="M48 18Q52 30 64 32" '
                                 'fill="none" stroke="#FE2C55" stroke-width="8" '
                                 'stroke-linecap="round"/>'),
    "social_kwai": ("#FF5000", '<rect x="18" y="30" width="38" height="32" rx="8" '
                               'fill="#fff"/><path d="M56 40L72 30V62L56 52Z" fill="#fff"/>'
                               '<circle cx="30" cy="22" r="8" fill="#fff"/>'
                               '<circle cx="48" cy="22" r="8" fill="#fff"/>'),
    "social_rednote": ("#FF2442", '<rect x="20" y="20" width="48" height="48" rx="8" '
                                  'fill="none" stroke="#fff" stroke-width="6"/>'
                                  '<path d="M32 36H56M32 46H56M32 56H46" stroke="#fff" '
                                  'stroke-width="5" stroke-linecap="round"/>'),
    "settings_twitter": ("#000000", '<path d="M24 22L64 66M64 22L24 66" stroke="#fff" '
                                    'stroke-width="8" stroke-linecap="round"/>'),
}


def mark(colour, body):
    return svg(88, f'<rect width="88" height="88" rx="20" fill="{colour}"/>{body}')


# --- Guide hands: an open hand pointing up with the index finger, for the finger tool. ---

HAND = ('<path d="M52 12C58 12 62 16 62 22V64L66 44C68 38 76 38 78 44V72L82 58C84 52 92 52 '
        '94 58V80L98 70C100 64 108 64 110 70V126C110 150 92 166 70 166H64C48 166 36 158 28 '
        '144L12 112C8 104 12 96 20 96C26 96 30 100 32 104L42 120V22C42 16 46 12 52 12Z" '
        'fill="#FFD9B8" stroke="#3A2A1E" stroke-width="5" stroke-linejoin="round"/>')


def hand(side):
    body = HAND if side == "right" else f'<g transform="matrix(-1 0 0 1 120 0)">{HAND}</g>'
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="120" height="176" ' \
           f'viewBox="0 0 120 176">{body}</svg>\n'


# --- Guide devices: the outline of a phone or a tablet, for the finger tool's guide. ---

def device(width, height, radius, bezel):
    inner_w, inner_h = width - 2 * bezel, height - 2 * bezel
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><rect x="2" y="2" width="{width - 4}" '
            f'height="{height - 4}" rx="{radius}" fill="#1C1C1E" stroke="#8E8E93" '
            f'stroke-width="4"/><rect x="{bezel}" y="{bezel}" width="{inner_w}" '
            f'height="{inner_h}" rx="{max(radius - bezel, 4)}" fill="#F2F2F7"/></svg>\n')


def images():
    for name, (background, colours, pointer) in APP_ICONS.items():
        yield name, app_icon(background, colours, pointer)
    # The picture that goes with a shared decision: the app's icon.
    yield "share_app_icon", app_icon(*APP_ICONS["app_icon"])
    for design in COINS:
        for side in ("heads", "tails"):
            yield f"coin_{design}_{side}", coin(design, side)
    for name, (colour, body) in MARKS.items():
        yield name, mark(colour, body)
    yield "touch_guide_hand_left", hand("left")
    yield "touch_guide_hand_right", hand("right")
    yield "touch_guide_phone", device(200, 412, 36, 12)
    yield "touch_guide_pad", device(320, 440, 28, 18)


def main():
    root = Path(__file__).resolve().parent.parent
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "Zerezozu/Interface/Resources/Images"
    out.mkdir(parents=True, exist_ok=True)
    for name, text in images():
        (out / f"{name}.svg").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
