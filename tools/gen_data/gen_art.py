#!/usr/bin/env python3
"""Writes the pictures of the symbol library: assets/library/art/<name>.png, the art that the
manifests' looks name ("look": {"picture": "<name>.png"}).

The output is deterministic: running the script twice gives the same files.
Usage: python3 tools/gen_data/gen_art.py [--out DIR]
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngs import png_rgba  # noqa: E402

def shade(rgb, k):
    return tuple(max(0, min(255, int(c * k))) for c in rgb)


def smooth(w, h, colour_at, samples=2):
    """A picture whose pixel is the mean of samples x samples points of
    colour_at(u, v) -> (r, g, b, a) or None (clear), so that edges are soft."""
    n = samples * samples

    def pixel(x, y):
        r = g = b = a = 0
        for i in range(samples):
            for j in range(samples):
                c = colour_at(x + (i + 0.5) / samples, y + (j + 0.5) / samples)
                if c is None:
                    continue
                ca = c[3] if len(c) > 3 else 255
                r += c[0] * ca
                g += c[1] * ca
                b += c[2] * ca
                a += ca
        if a == 0:
            return (0, 0, 0, 0)
        return (r // a, g // a, b // a, a // n)
    return png_rgba(w, h, pixel)


def inside_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


# ---------------------------------------------------------------- people

SKIN = (238, 206, 178)
INK = (40, 28, 24)


def bust(w, h, who):
    """A person from the chest up on transparency, drawn in a box of 100 x 140
    units scaled to the picture's width and standing on its lower edge.
    `who` gives the colours and what the person wears."""
    k = w / 100.0
    top = h / k - 140  # units above the box (room for a crown)
    hair, cloth = who["hair"], who["cloth"]
    trim = who.get("trim", shade(cloth, 1.35))
    skin = who.get("skin", SKIN)
    cx, hy = 50.0, 52.0 + top  # the head's centre

    def part(u, v):
        # Accessories in front of the head.
        if who.get("crown") and hy - 40 <= v <= hy - 22 and abs(u - cx) <= 17:
            # A band with three points.
            band = v >= hy - 28
            points = any(abs(u - px) <= 5 - (hy - 28 - v) * 0.45 for px in (cx - 12, cx, cx + 12))
            if band or points:
                if band and abs(u - cx) <= 2 and abs(v - (hy - 25)) <= 2:
                    return (200, 30, 40)  # the jewel
                return (232, 190, 60)
        if who.get("hat") and (_tri(u, v, cx + 6, hy - 62, cx - 22, hy - 16, cx + 24, hy - 16)
                               or (hy - 20 <= v <= hy - 14 and abs(u - cx) <= 32)):
            return who["hat"]
        if who.get("helmet") and inside_ellipse(u, v, cx, hy - 4, 24, 27) and v <= hy - 6:
            if abs(u - cx) <= 2 and v >= hy - 30:
                return shade(who["helmet"], 0.6)  # the ridge
            return who["helmet"]
        if who.get("headdress") and hy - 27 <= v <= hy - 20 and abs(u - cx) <= 22 - (hy - 20 - v) * 0.4:
            return (252, 252, 250) if int(u) % 4 else (220, 220, 225)
        if who.get("hood") and inside_ellipse(u, v, cx, hy - 2, 30, 33) and not inside_ellipse(u, v, cx, hy + 4, 21, 25):
            return shade(cloth, 0.8)
        # The head.
        if inside_ellipse(u, v, cx, hy, 21, 24):
            hairline = hy - 10 + abs(u - cx) * 0.25
            if who.get("style") == "bald":
                hairline = hy - 20
            side = abs(u - cx) > 17 and v < hy + (14 if who.get("style") == "long" else 4)
            if v < hairline or side:
                return hair
            if who.get("beard") and v > hy + 8 and not (abs(u - cx) < 6 and hy + 11 < v < hy + 14):
                return who["beard"]
            return face(u - cx, v - hy, skin, who)
        # Hair around the head.
        if inside_ellipse(u, v, cx, hy - 3, 24, 25) and v < hy + 2:
            return hair
        if who.get("style") == "long" and abs(u - cx) <= 26 and hy - 5 <= v <= hy + 40 and abs(u - cx) >= 14:
            return hair
        if who.get("beard") and inside_ellipse(u, v, cx, hy + 19, 13, 11) and v > hy + 14:
            return who["beard"]
        # Neck and body.
        if hy + 20 <= v <= hy + 32 and abs(u - cx) <= 8:
            return shade(skin, 0.9)
        body_top = hy + 28
        if v >= body_top:
            # Round shoulders, then the chest widening to the picture's edge.
            t = min(1.0, (v - body_top) / 14.0)
            half = 12 + 26 * math.sqrt(t) + max(0.0, v - body_top - 14) * 0.5
            if abs(u - cx) <= min(half, 50):
                if who.get("apron") and abs(u - cx) <= 13 + (v - body_top) * 0.2 and v >= body_top + 8:
                    return (248, 248, 246)
                if who.get("fur") and v <= body_top + 9 and abs(u - cx) <= half - 2:
                    return (246, 244, 238) if (int(u) + int(v)) % 7 else (30, 30, 30)
                if abs(u - cx) <= 9 - (v - body_top) * 0.25 and v <= body_top + 14:
                    return trim  # the collar
                if who.get("belt") and body_top + 44 <= v <= body_top + 48:
                    return (90, 60, 30)
                return cloth if abs(u - cx) < half - 3 else shade(cloth, 0.6)
        return None

    def colour_at(x, y):
        c = part(x / k, y / k)
        return None if c is None else tuple(c) + (255,)
    return smooth(w, h, colour_at)


def _tri(x, y, ax, ay, bx, by, cx, cy):
    """Whether (x, y) lies in the triangle a b c."""
    def side(px, py, qx, qy):
        return (x - qx) * (py - qy) - (px - qx) * (y - qy)
    d1, d2, d3 = side(ax, ay, bx, by), side(bx, by, cx, cy), side(cx, cy, ax, ay)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


def face(dx, dy, skin, who):
    """The face's features at (dx, dy) from the head's centre."""
    look = who.get("look", "default")
    if who.get("glasses"):
        for ex in (-8, 8):
            d = math.hypot(dx - ex, dy - 2)
            if 4.2 <= d <= 5.2 or (abs(dx) <= 3 and abs(dy - 1) <= 0.5):
                return (60, 60, 70)
    for ex in (-8, 8):
        if inside_ellipse(dx, dy, ex, 2, 2.2, 3.0 if look != "smile" else 1.2):
            return INK
        if look != "smile" and inside_ellipse(dx, dy, ex + 0.8, 1.2, 0.8, 0.8):
            return INK
        brow = -4.5 + ((1.5 if dx * ex < 64 else -1) if look == "stern" else 0)
        if abs(dx - ex) <= 4 and brow - 0.8 <= dy <= brow + 0.4:
            return shade(who["hair"], 0.7)
    if who.get("blush") and (inside_ellipse(dx, dy, -12, 8, 3, 1.6) or inside_ellipse(dx, dy, 12, 8, 3, 1.6)):
        return (240, 160, 150)
    if abs(dx) <= 1 and 4 <= dy <= 8:
        return shade(skin, 0.85)  # the nose
    if look == "smile":
        if abs(dx) <= 5 and abs(dy - (12 - dx * dx / 10.0)) <= 0.8:
            return (150, 60, 50)
    elif look == "stern":
        if abs(dx) <= 4 and 12.5 <= dy <= 13.3:
            return (130, 60, 50)
    elif abs(dx) <= 4 and abs(dy - (12.5 - dx * dx / 20.0)) <= 0.7:
        return (150, 60, 50)
    return skin


PEOPLE = {
    # The tutorial's speakers.
    "portrait_king": {"hair": (200, 200, 205), "cloth": (150, 30, 40), "beard": (225, 225, 228),
                      "crown": True, "fur": True, "look": "stern"},
    "portrait_maid": {"hair": (60, 40, 30), "cloth": (30, 30, 40), "trim": (250, 250, 250),
                      "headdress": True, "apron": True, "style": "long", "look": "smile", "blush": True},
    "portrait_raduos": {"hair": (110, 70, 150), "cloth": (70, 90, 150), "trim": (200, 200, 215), "belt": True},
    "portrait_minister": {"hair": (170, 170, 175), "cloth": (40, 50, 100), "trim": (220, 190, 90),
                          "glasses": True, "beard": (190, 190, 195), "style": "bald"},
    "portrait_recruiter": {"hair": (60, 50, 40), "cloth": (120, 80, 40), "beard": (70, 55, 40), "look": "smile",
                           "belt": True},
    # The recruiter of the contract pages and the shop's keeper.
    "person_recruiter": {"hair": (60, 50, 40), "cloth": (120, 80, 40), "beard": (70, 55, 40), "look": "smile",
                         "belt": True},
    "person_shopkeeper": {"hair": (150, 90, 40), "cloth": (60, 110, 70), "apron": True, "look": "smile",
                          "style": "bald"},
}


# The soldiers on the tutorial's mock cards, drawn from the chest up before
# the card's own colour: the four of its first draw, a wanderer, a trainee,
# and the priest of the battle lesson's ring.
SOLDIERS = {
    "soldier_knight": {"hair": (200, 160, 90), "cloth": (150, 160, 180), "trim": (60, 80, 150),
                       "helmet": (170, 175, 190), "look": "stern"},
    "soldier_archer": {"hair": (110, 70, 40), "cloth": (60, 120, 60), "hood": True, "belt": True},
    "soldier_swordsman": {"hair": (40, 40, 50), "cloth": (140, 90, 50), "belt": True, "look": "stern"},
    "soldier_mage": {"hair": (230, 140, 60), "cloth": (120, 60, 160), "hat": (90, 40, 130), "style": "long",
                     "look": "smile", "blush": True},
    "soldier_wanderer": {"hair": (90, 80, 70), "cloth": (110, 100, 80), "hood": True},
    "soldier_trainee": {"hair": (150, 100, 60), "cloth": (170, 150, 110), "look": "smile"},
    "soldier_priest": {"hair": (230, 220, 180), "cloth": (235, 235, 240), "trim": (200, 170, 60),
                       "style": "long", "look": "smile"},
}
def raven(w, h):
    """The tutorial's enemy, a black raven with its wings spread, on
    transparency."""
    k = w / 100.0
    black, dark, beak, eye = (30, 30, 40), (60, 60, 80), (230, 180, 50), (240, 60, 40)

    def colour_at(x, y):
        u, v = x / k, y / k
        if inside_ellipse(u, v, 62, 36, 3, 3):
            return eye + (255,)
        if _tri(u, v, 70, 34, 70, 42, 84, 38):
            return beak + (255,)
        if inside_ellipse(u, v, 60, 38, 11, 10):
            return black + (255,)
        if inside_ellipse(u, v, 48, 56, 20, 15):
            return black + (255,)
        for side in (-1, 1):
            if _tri(u, v, 48, 50, 48 + side * 46, 18, 48 + side * 40, 46) or \
               _tri(u, v, 48, 58, 48 + side * 40, 46, 48 + side * 30, 64):
                return dark + (255,)
        if _tri(u, v, 34, 62, 14, 80, 30, 70) or _tri(u, v, 36, 64, 22, 86, 38, 72):
            return black + (255,)
        if 70 <= v <= 80 and (abs(u - 44) <= 1 or abs(u - 52) <= 1):
            return beak + (255,)
        return None
    return smooth(w, h, colour_at)


# ---------------------------------------------------------------- effects

def streaks(w, h, colour, core, lines, width):
    """Bright streaks on transparency: each line (x0, y0, x1, y1) in parts
    of the picture, a white-hot core inside a glow of `colour`."""
    def colour_at(x, y):
        best = None
        for x0, y0, x1, y1 in lines:
            ax, ay, bx, by = x0 * w, y0 * h, x1 * w, y1 * h
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            d = math.hypot(x - ax - t * dx, y - ay - t * dy)
            taper = width * (0.3 + 0.7 * math.sin(math.pi * t))  # thin at both ends
            if d <= taper:
                k = d / taper
                c = core if k < 0.35 else colour
                a = int(255 * (1.0 if k < 0.6 else (1 - k) / 0.4))
                if best is None or a > best[3]:
                    best = tuple(c) + (a,)
        return best
    return smooth(w, h, colour_at)


def burst(w, h, colour, n=16):
    """A star of light from the middle, white at its heart."""
    cx, cy = w / 2.0, h / 2.0

    def colour_at(x, y):
        dx, dy = (x - cx) / (w / 2.0), (y - cy) / (h / 2.0)
        d = math.hypot(dx, dy)
        a = (math.atan2(dy, dx) / (2 * math.pi) * n) % 1.0
        reach = 0.35 + 0.65 * (1 - abs(a - 0.5) * 2) ** 3
        if d > reach:
            return None
        k = d / reach
        c = (255, 255, 255) if k < 0.3 else colour
        return tuple(c) + (int(255 * (1 - k * 0.8)),)
    return smooth(w, h, colour_at)


# ---------------------------------------------------------------- the draw movie

# The light of a draw by the rarity drawn.
RARITY_LIGHT = {"SSR": (255, 220, 90), "SR": (255, 130, 210), "HR": (200, 140, 255), "R": (120, 180, 255),
                "HN": (130, 230, 160), "N": (235, 235, 235), "ESA": (220, 180, 130)}


def rays(w, h, light, n=12):
    """Light bursting from the middle: wedges of the light's colour that fade
    outwards, on transparency."""
    cx, cy, r = w / 2.0, h / 2.0, min(w, h) / 2.0

    def colour_at(x, y):
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy)
        if d >= r:
            return None
        a = (math.atan2(dy, dx) / (2 * math.pi) * n) % 1.0
        core = max(0.0, 1 - d / (r * 0.35))
        ray = 1.0 if a < 0.45 else 0.0
        alpha = int(255 * min(1.0, core + ray * (1 - d / r) * 0.8))
        if alpha <= 0:
            return None
        return light + (alpha,)
    return smooth(w, h, colour_at)


def mercenary(w, h):
    """A mercenary stepping out of the light: a dark cloaked figure with a
    sword raised and a bright rim, on transparency."""
    k = w / 100.0
    dark, rim = (30, 24, 36), (255, 240, 190)

    def inside(u, v):
        if inside_ellipse(u, v, 50, 30, 9, 10):
            return True  # the head
        if 38 <= v <= 92 and abs(u - 50) <= 12 + (v - 38) * 0.35:
            return True  # the cloak
        if 14 <= v <= 46 and 66 <= u <= 69:
            return True  # the blade
        if 44 <= v <= 48 and 62 <= u <= 74:
            return True  # the hilt
        if 44 <= v <= 56 and 58 <= u <= 67 - (v - 44) * 0.2:
            return True  # the raised arm
        return False

    def colour_at(x, y):
        u, v = x / k, y / k
        if not inside(u, v):
            return None
        edge = not all(inside(u + du, v + dv) for du, dv in ((-1.2, 0), (1.2, 0), (0, -1.2), (0, 1.2)))
        return (rim if edge else dark) + (255,)
    return smooth(w, h, colour_at)


# ---------------------------------------------------------------- main

def pictures():
    """name -> PNG bytes of every picture of the art folder."""
    out = {}
    for name, who in PEOPLE.items():
        size = (300, 500) if name.startswith("portrait_") else (160, 200)
        out[name + ".png"] = bust(size[0], size[1], who)
    for name in SOLDIERS:
        out[name + ".png"] = bust(300, 420, SOLDIERS[name])
    out["enemy_raven.png"] = raven(300, 300)
    out["fx_slash.png"] = streaks(200, 200, (255, 220, 90), (255, 255, 240),
                                  [(0.15, 0.2, 0.85, 0.8), (0.3, 0.1, 0.95, 0.62), (0.08, 0.42, 0.68, 0.94)], 11)
    out["fx_claw.png"] = streaks(300, 240, (230, 40, 40), (255, 200, 200),
                                 [(0.2, 0.1, 0.35, 0.9), (0.45, 0.05, 0.55, 0.95), (0.7, 0.1, 0.8, 0.9)], 13)
    out["fx_burst.png"] = burst(500, 320, (110, 190, 255))
    for rarity, light in RARITY_LIGHT.items():
        out["draw_rays_%s.png" % rarity] = rays(300, 300, light)
    out["draw_mercenary.png"] = mercenary(300, 300)
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "library", "art"))
    args = ap.parse_args()
    out = os.path.normpath(args.out)
    os.makedirs(out, exist_ok=True)
    made = pictures()
    for name, data in made.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    for stale in set(os.listdir(out)) - set(made):
        if stale.endswith(".png"):
            os.remove(os.path.join(out, stale))
    print("wrote %d pictures to %s" % (len(made), out))


if __name__ == "__main__":
    main()
