"""The bundled animations in the client's passive format (flat boxes, captions and frame
spans, 30 frames a second): the story movies told as short scenes with subtitles, the boss
movies as a warning that flashes over the boss's spot."""

import json


def box(name, x, y, w, h, colour, caption="", span=None):
    node = {"name": name, "kind": "shape", "x": x, "y": y, "width": w, "height": h,
            "look": {"color": colour, "caption": caption}}
    if span:
        node["from"], node["to"] = span
    return node


def steps(name, first, last, every, place):
    """One box per stretch of `every` frames from `first` to `last`, placed by
    place(k, t) -> (x, y, w, h, colour) with t running 0..1: a move in steps."""
    out, k = [], 0
    count = max(1, (last - first + 1) // every)
    for start in range(first, last + 1, every):
        x, y, w, h, colour = place(k, k / float(max(1, count - 1)))
        out.append(box("%s%d" % (name, k), x, y, w, h, colour, span=(start, min(last, start + every - 1))))
        k += 1
    return out


def subtitles(lines, frames):
    """Subtitle bars across the lower screen, one line after the other."""
    each = frames // len(lines)
    return [box("line%d" % i, 20, 800, 600, 60, "#000000", text, (1 + i * each, (i + 1) * each))
            for i, text in enumerate(lines)]


def departure():
    frames = 240
    kids = [box("night", 0, 0, 640, 620, "#1B2450", span=(1, 80)),
            box("dawn", 0, 0, 640, 620, "#6A4C7A", span=(81, 160)),
            box("morning", 0, 0, 640, 620, "#D8905A", span=(161, 240))]
    kids += steps("sun", 40, frames, 20, lambda k, t: (400, int(560 - 260 * t), 110, 110, "#FFD24A"))
    kids += [box("hills", 0, 540, 640, 110, "#2E4A2E"), box("ground", 0, 620, 640, 340, "#3A5A32"),
             box("road", 250, 620, 140, 340, "#8A7450")]
    for i, (x, w) in enumerate(((60, 90), (170, 70), (470, 100))):
        kids += [box("roof%d" % i, x - 6, 560, w + 12, 30, "#6A2E22"), box("wall%d" % i, x, 590, w, 50, "#B08A60")]
    # The company walking down the road, away from the village.
    kids += steps("company", 60, frames, 12, lambda k, t: (300 + int(10 * t), int(650 + 220 * t), 40, 70, "#20242E"))
    kids.append(box("title", 0, 80, 640, 80, "#101426", "旅立ちの朝", (1, 70)))
    kids += subtitles(["夜明け前のダズィー村。", "指揮官と仲間たちは、静かに村を発った。", "目指すはダズィー街道。旅が始まる。"], frames)
    return frames, kids


def gatehell():
    frames = 270
    kids = [box("sky", 0, 0, 640, 960, "#1A0E14")]
    # The gate opens: its doors part in steps.
    kids += [box("towerL", 80, 220, 120, 520, "#4A4048"), box("towerR", 440, 220, 120, 520, "#4A4048"),
             box("arch", 80, 200, 480, 60, "#3A3038"), box("dark", 200, 260, 240, 480, "#050306")]
    kids += steps("doorL", 1, 180, 15, lambda k, t: (200, 260, max(10, int(120 - 110 * t)), 480, "#5A3A2A"))
    kids += steps("doorR", 1, 180, 15, lambda k, t: (440 - max(10, int(120 - 110 * t)), 260,
                                                       max(10, int(120 - 110 * t)), 480, "#5A3A2A"))
    # The dead stir behind it, then the sword's light fills the screen.
    kids += steps("ghosts", 90, 200, 10, lambda k, t: (250 + (k % 3) * 50, 520 - int(120 * t), 40, 60, "#7A8A9A"))
    kids += [box("flash%d" % i, 0, 0, 640, 960, "#FFFFFF", span=(s, s + 3)) for i, s in enumerate((205, 215, 225))]
    kids.append(box("light", 0, 0, 640, 960, "#F4F0D0", span=(229, 270)))
    kids.append(box("title", 0, 80, 640, 80, "#2A1018", "ゲイトヘルの試練", (1, 70)))
    kids += subtitles(["巨大な門が、軋みを上げて開いていく。", "門の奥から、死者の気配が押し寄せる。",
                       "その時、ラディオスの剣が光を放った――。"], frames)
    return frames, kids


def boss(name):
    """A warning centred on the boss's spot: bands that flash red and a caption."""
    frames = 45
    kids = []
    for i, start in enumerate(range(1, frames + 1, 6)):
        kids.append(box("band%d" % i, -320, -70, 640, 140, "#B01818" if i % 2 == 0 else "#5A0A0A",
                        span=(start, min(frames, start + 5))))
    kids.append(box("warning", -300, -50, 600, 50, "#000000", "WARNING", (1, frames)))
    kids.append(box("who", -300, 5, 600, 50, "#000000", name, (1, frames)))
    return frames, kids


def animation_file(sid, name):
    if sid == "anim_departure":
        frames, kids = departure()
    elif sid == "anim_gatehell":
        frames, kids = gatehell()
    else:
        frames, kids = boss(name.replace("登場", "が現れた！"))
    main_movie = {"name": "main", "kind": "movie", "frames": frames, "labels": {"start": 1, "end": frames},
                  "children": kids}
    doc = {"format": "cardrpg-animation", "version": 1,
           "root": {"name": "", "kind": "sprite", "children": [main_movie]}}
    return (json.dumps(doc, ensure_ascii=False, indent=1) + "\n").encode("utf-8")
