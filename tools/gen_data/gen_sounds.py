#!/usr/bin/env python3
"""Writes placeholder library sounds into assets/sounds/: one small WAV file for
every sound the bundled master data names, plus the fixed sounds of the client.
Music gets a quiet two-second loop, effects a short blip. Deterministic."""

import argparse
import csv
import math
import os
import struct

# Sound columns of the bundled collections.
SOUND_COLUMNS = {
    "attacks": ["soundActClass", "soundSufferedClass"],
    "combinedattacks": ["soundActClass", "soundSufferedClass"],
    "partyattacks": ["soundActClass", "soundSufferedClass"],
    "attacksofenemy": ["soundActClass", "soundSufferedClass"],
    "enemies": ["winSe"],
    "areas": ["movieSoundClass", "mainBgmClass"],
    "missions": ["soundOfBossStr"],
    "battles": ["battleSound"],
    "castles": ["battleSound", "attackSound", "winSound", "loseSound", "se"],
}
# Sounds the client names itself.
FIXED = ["pose_se", "open_se", "bgm_battle", "bgm_dangons", "bgm_winner", "bgm_loser", "otakebi_se"]
RATE = 8000


def names(data_dir):
    out = set(FIXED)
    for coll, cols in SOUND_COLUMNS.items():
        with open(os.path.join(data_dir, "utf-8", coll + ".csv"), encoding="utf-8", newline="") as f:
            for row in csv.DictReader(f):
                for c in cols:
                    v = (row.get(c) or "").strip()
                    if v:
                        out.add(v)
    return sorted(out)


def wav(samples):
    body = bytes(samples)
    return (b"RIFF" + struct.pack("<I", 36 + len(body)) + b"WAVEfmt "
            + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE, 1, 8)
            + b"data" + struct.pack("<I", len(body)) + body)


def tone(name, seconds, volume):
    # The pitch follows the name, so different sounds are told apart.
    base = 220 + (sum(map(ord, name)) % 24) * 20
    n = int(RATE * seconds)
    fade = min(n // 4, RATE // 50)
    out = []
    for i in range(n):
        env = min(1.0, i / fade, (n - i) / fade) if fade else 1.0
        v = math.sin(2 * math.pi * base * i / RATE) + 0.5 * math.sin(2 * math.pi * base * 1.5 * i / RATE)
        out.append(128 + int(volume * env * 80 * v / 1.5))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--data", default=os.path.join(root, "assets", "resourcesForLocalMode"))
    ap.add_argument("--out", default=os.path.join(root, "assets", "sounds"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    wanted = set()
    for name in names(args.data):
        music = name.startswith("bgm_")
        samples = tone(name, 2.0 if music else 0.12, 0.15 if music else 0.4)
        file = name + ".wav"
        wanted.add(file)
        with open(os.path.join(args.out, file), "wb") as f:
            f.write(wav(samples))
    for stale in set(os.listdir(args.out)) - wanted:
        os.remove(os.path.join(args.out, stale))
    print("wrote %d sounds to %s" % (len(wanted), args.out))


if __name__ == "__main__":
    main()
