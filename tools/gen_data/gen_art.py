#!/usr/bin/env python3
"""Writes the pictures of the symbol library: assets/library/art/<name>.png, the art that the
manifests' looks name ("look": {"picture": "<name>.png"}).

The output is deterministic: running the script twice gives the same files.
Usage: python3 tools/gen_data/gen_art.py [--out DIR]
"""

import argparse
import math
import os
import struct
import zlib

PNG_RGBA = 6


def png_rgba(w, h, pixel):
    """An RGBA PNG of w x h whose pixel (x, y) is pixel(x, y) -> (r, g, b, a)."""
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw += bytes(pixel(x, y))

    def chunk(tag, body):
        return (struct.pack(">I", len(body)) + tag + body
                + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, PNG_RGBA, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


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


def face(dx, dy, skin, who):
    """The face's features at (dx, dy) from the head's centre."""
    look = who.get("look", "default")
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
    # The recruiter of the contract pages and the shop's keeper.
    "person_recruiter": {"hair": (60, 50, 40), "cloth": (120, 80, 40), "beard": (70, 55, 40), "look": "smile",
                         "belt": True},
    "person_shopkeeper": {"hair": (150, 90, 40), "cloth": (60, 110, 70), "apron": True, "look": "smile",
                          "style": "bald"},
}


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
