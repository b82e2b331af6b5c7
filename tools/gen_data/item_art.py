"""Pictures of the item kinds: each kind drawn as the thing it is (a bottle, a book, a
knife...) in its colour, as a 64 x 64 icon on transparency and as a 200 x 300 detail
picture (the thing large on a framed card)."""

import math

# kind -> (shape, colour); kinds missing here draw as a pouch.
KIND_ART = {
    "credit": ("gem", (200, 60, 200)),
    "crystal": ("crystal", (90, 200, 230)),
    "potion": ("bread", (210, 150, 80)),
    "half_potion": ("bread", (190, 140, 90)),
    "sp_potion": ("bottle", (60, 110, 230)),
    "half_sp_potion": ("flask", (90, 140, 230)),
    "half_nostrum": ("flask", (70, 180, 90)),
    "nostrum": ("bottle", (60, 170, 80)),
    "elixir": ("bottle", (230, 190, 50)),
    "half_elixir": ("flask", (230, 200, 90)),
    "incense_intelligence": ("burner", (90, 120, 220)),
    "incense_piety": ("burner", (230, 230, 240)),
    "incense_agility": ("burner", (80, 200, 160)),
    "incense_luck": ("burner", (240, 200, 60)),
    "incense_hp": ("burner", (220, 80, 80)),
    "antidote": ("leaf", (70, 170, 60)),
    "paralysis_cure": ("flask", (230, 220, 60)),
    "smoke_ball": ("bomb", (120, 120, 130)),
    "small_stone": ("stone", (150, 145, 135)),
    "boomerang": ("boomerang", (170, 110, 60)),
    "throwing_knife": ("knife", (200, 205, 215)),
    "cakram": ("ring", (210, 190, 90)),
    "iron_ball": ("ball", (90, 95, 105)),
    "tomahawk": ("axe", (160, 160, 170)),
    "iron_javelin": ("spear", (170, 175, 185)),
    "molotov_cocktail": ("firebottle", (230, 110, 40)),
    "wood_javelin": ("spear", (170, 120, 70)),
    "shuriken": ("star", (120, 125, 140)),
    "poison_arrow": ("arrow", (120, 60, 160)),
    "poison_knife": ("knife", (140, 80, 170)),
    "bs_rise_of_book": ("book", (180, 50, 50)),
    "ss_rise_of_book": ("book", (60, 90, 170)),
    "agility_rise_of_book": ("book", (60, 170, 140)),
    "intelligence_rise_of_book": ("book", (80, 80, 200)),
    "luck_rise_of_book": ("book", (220, 180, 40)),
    "piety_rise_of_book": ("book", (200, 200, 210)),
    "strength_rise_of_book": ("book", (200, 90, 40)),
    "vitality_rise_of_book": ("book", (90, 150, 60)),
    "doll": ("doll", (220, 150, 160)),
    "wood_whistle": ("whistle", (180, 130, 70)),
    "iron_whistle": ("whistle", (160, 165, 175)),
    "reinforcements_whistle": ("horn", (220, 190, 120)),
    "trap_box": ("box", (150, 100, 50)),
    "monster_trap": ("jaws", (130, 130, 140)),
    "variant_meat": ("meat", (190, 80, 70)),
    "iron_shield": ("shield", (150, 155, 170)),
}


def _shade(rgb, k):
    return tuple(max(0, min(255, int(c * k))) for c in rgb)


def _ell(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def _seg(x, y, ax, ay, bx, by, r):
    """Within r of the segment a-b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / float(dx * dx + dy * dy)))
    return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= r * r


def _poly(x, y, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def shape_colour(shape, rgb, x, y):
    """The colour of `shape` at (x, y) of a 100 x 100 box, or None outside it."""
    light, dark = _shade(rgb, 1.3), _shade(rgb, 0.6)
    glass = (200, 225, 240)
    if shape in ("bottle", "flask", "firebottle"):
        neck = 12 if shape == "bottle" else 9
        if 24 <= y <= 36 and abs(x - 50) <= neck - 2:
            return (150, 110, 70) if y < 30 else glass  # cork, then the neck
        if shape == "bottle" and 34 <= y <= 88 and abs(x - 50) <= 22:
            return light if x < 40 and y < 60 else (rgb if y > 46 else glass)
        if shape != "bottle" and _ell(x, y, 50, 66, 28, 24):
            return light if _ell(x, y, 40, 58, 6, 8) else (rgb if y > 56 else glass)
        if shape == "firebottle" and _ell(x, y, 50, 16, 7, 12):
            return (250, 210, 60) if _ell(x, y, 50, 19, 3.5, 6) else (240, 110, 30)
        return None
    if shape == "gem":
        if _poly(x, y, [(50, 12), (80, 40), (50, 90), (20, 40)]):
            return light if _poly(x, y, [(50, 12), (62, 40), (50, 60), (38, 40)]) else rgb
        return None
    if shape == "crystal":
        for cx, top, w in ((50, 10, 12), (32, 30, 9), (68, 30, 9)):
            if _poly(x, y, [(cx, top), (cx + w, top + 16), (cx + w, 86), (cx - w, 86), (cx - w, top + 16)]):
                return light if x < cx else rgb
        return None
    if shape == "bread":
        if _ell(x, y, 50, 58, 38, 24):
            if any(_seg(x, y, 32 + 14 * i, 44, 26 + 14 * i, 62, 2) for i in range(4)):
                return dark
            return light if y < 52 else rgb
        return None
    if shape == "burner":
        for k in range(3):
            if _seg(x, y, 50 + 8 * math.sin(k + y / 8.0), 10 + 10 * k, 50 + 8 * math.sin(k + 1 + y / 8.0), 18 + 10 * k, 3):
                return (220, 220, 230)
        if _ell(x, y, 50, 64, 30, 18) and y >= 54:
            return rgb
        if 42 <= y <= 54 and abs(x - 50) <= 26:
            return light
        if 80 <= y <= 90 and abs(x - 50) <= 14:
            return dark
        return None
    if shape == "leaf":
        if _seg(x, y, 30, 80, 70, 22, 2.5):
            return dark
        if _ell((x - 50) * 0.8 + (y - 50) * 0.6, (y - 50) * 0.8 - (x - 50) * 0.6, 0, 0, 16, 40):
            return light if x < 50 else rgb
        return None
    if shape in ("bomb", "ball", "stone"):
        r = 30 if shape != "stone" else 26
        if shape == "bomb" and _seg(x, y, 60, 26, 72, 12, 3):
            return (200, 180, 140)
        if shape == "bomb" and _ell(x, y, 74, 10, 5, 5):
            return (250, 180, 40)
        if _ell(x, y, 50, 58, r, r * (0.8 if shape == "stone" else 1)):
            return light if _ell(x, y, 40, 48, 8, 6) else rgb
        return None
    if shape == "boomerang":
        if _seg(x, y, 20, 30, 50, 70, 8) or _seg(x, y, 50, 70, 82, 30, 8):
            return light if y < 50 else rgb
        return None
    if shape == "knife":
        if _poly(x, y, [(30, 78), (72, 18), (80, 22), (40, 84)]):
            return light if x + y < 100 else rgb
        if _seg(x, y, 22, 88, 34, 76, 5):
            return (110, 70, 40)
        if _seg(x, y, 26, 70, 44, 88, 3):
            return (200, 170, 60)
        return None
    if shape == "ring":
        d = math.hypot(x - 50, y - 52)
        if 20 <= d <= 34:
            return light if (int(math.degrees(math.atan2(y - 52, x - 50))) // 30) % 2 else rgb
        return None
    if shape == "axe":
        if _seg(x, y, 30, 88, 62, 20, 4):
            return (120, 80, 50)
        if _poly(x, y, [(54, 14), (84, 24), (84, 50), (60, 40)]):
            return light if y < 30 else rgb
        return None
    if shape == "spear":
        if _seg(x, y, 18, 88, 70, 30, 3.5):
            return (130, 90, 55) if rgb[0] > 160 and rgb[2] < 100 else dark
        if _poly(x, y, [(86, 12), (62, 30), (68, 36)]) or _poly(x, y, [(86, 12), (72, 40), (66, 34)]):
            return light
        return None
    if shape == "arrow":
        if _seg(x, y, 18, 84, 76, 26, 2.5):
            return (140, 100, 60)
        if _poly(x, y, [(86, 16), (68, 26), (76, 34)]):
            return rgb
        if _poly(x, y, [(18, 84), (14, 70), (26, 76)]) or _poly(x, y, [(18, 84), (32, 88), (26, 76)]):
            return light
        return None
    if shape == "star":
        pts = []
        for i in range(8):
            a = math.pi / 4 * i - math.pi / 2
            r = 40 if i % 2 == 0 else 14
            pts.append((50 + r * math.cos(a), 52 + r * math.sin(a)))
        if _ell(x, y, 50, 52, 5, 5):
            return dark
        if _poly(x, y, pts):
            return light if x < 50 else rgb
        return None
    if shape == "book":
        if 18 <= x <= 80 and 14 <= y <= 86:
            if x <= 26:
                return dark  # the spine
            if x >= 76 and y >= 18:
                return (245, 240, 225)  # the pages' edge
            if 40 <= x <= 66 and 30 <= y <= 40:
                return (235, 200, 80)  # the title plate
            return rgb
        return None
    if shape == "doll":
        if _ell(x, y, 50, 30, 14, 14):
            return (240, 210, 185) if y > 24 else (120, 70, 40)
        if _poly(x, y, [(50, 40), (74, 88), (26, 88)]):
            return rgb
        if _seg(x, y, 36, 52, 22, 64, 4) or _seg(x, y, 64, 52, 78, 64, 4):
            return rgb
        return None
    if shape == "whistle":
        if _ell(x, y, 40, 58, 22, 20):
            return light if y < 52 else rgb
        if 46 <= y <= 60 and 40 <= x <= 86:
            return rgb
        if _ell(x, y, 40, 58, 7, 7):
            return dark
        return None
    if shape == "horn":
        t = (x - 16) / 70.0
        if 0 <= t <= 1 and abs(y - (64 - 30 * t * t)) <= 5 + 16 * t * t:
            return light if ((x // 10) % 2) else rgb
        return None
    if shape == "box":
        if 18 <= x <= 82 and 34 <= y <= 84:
            if abs(x - 50) <= 4 or abs(y - 52) <= 3:
                return (200, 170, 60)
            return rgb if y > 52 else light
        if _poly(x, y, [(18, 34), (30, 22), (70, 22), (82, 34)]):
            return light
        return None
    if shape == "jaws":
        d = math.hypot(x - 50, y - 56)
        if 26 <= d <= 34 and y >= 40:
            return rgb
        if 26 <= d <= 34 and y < 40 and (int(x) // 6) % 2:
            return light  # the teeth
        if _seg(x, y, 20, 86, 80, 86, 4):
            return dark
        return None
    if shape == "meat":
        if _seg(x, y, 64, 36, 84, 16, 5) or _ell(x, y, 86, 14, 6, 6):
            return (245, 240, 225)
        if _ell(x, y, 44, 58, 30, 24):
            return light if _ell(x, y, 38, 52, 12, 8) else rgb
        return None
    if shape == "shield":
        if _poly(x, y, [(20, 18), (80, 18), (80, 50), (50, 90), (20, 50)]):
            if abs(x - 50) <= 4 or abs(y - 40) <= 3:
                return (220, 190, 80)
            return light if x < 50 else rgb
        return None
    # A pouch.
    if _ell(x, y, 50, 62, 30, 26):
        return rgb
    if 26 <= y <= 40 and abs(x - 50) <= 12 - (y - 26) * 0.2:
        return light
    return None


def _outlined(shape, rgb, size_x, size_y, ox, oy, scale):
    """pixel(x, y) of the shape drawn at (ox, oy) in a box of 100 x 100 times scale, with a
    dark outline round it."""
    rim = _shade(rgb, 0.3)
    grid = [[shape_colour(shape, rgb, (x + 0.5 - ox) / scale, (y + 0.5 - oy) / scale) for x in range(size_x)]
            for y in range(size_y)]
    w = max(1, int(round(1.5 * max(1.0, scale))))

    def at(x, y):
        return grid[y][x] if 0 <= x < size_x and 0 <= y < size_y else None

    def pixel(x, y):
        c = at(x, y)
        if c is not None:
            return tuple(c) + (255,)
        if any(at(x + dx, y + dy) is not None for dx, dy in ((-w, 0), (w, 0), (0, -w), (0, w))):
            return rim + (255,)
        return None
    return pixel


def icon_pixel(kind):
    shape, rgb = KIND_ART.get(kind, ("pouch", (170, 130, 80)))
    p = _outlined(shape, rgb, 64, 64, 2, 2, 0.6)
    return lambda x, y: p(x, y) or (0, 0, 0, 0)


def detail_pixel(kind, w=200, h=300):
    """The thing large in the upper part of a framed card (the lower part is where
    the dialogs and drops put the name plate)."""
    shape, rgb = KIND_ART.get(kind, ("pouch", (170, 130, 80)))
    thing = _outlined(shape, rgb, w, w, 10, 20, 1.8)
    frame, back = _shade(rgb, 0.45), _shade(rgb, 0.25)

    def pixel(x, y):
        if x < 6 or y < 6 or x >= w - 6 or y >= h - 6:
            return frame + (255,)
        c = thing(x, y)
        if c:
            return c
        k = 1.0 + 0.5 * (1 - min(1.0, math.hypot(x - w / 2, y - 110) / 120.0))
        return _shade(back, k) + (255,)
    return pixel
