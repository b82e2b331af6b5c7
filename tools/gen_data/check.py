#!/usr/bin/env python3
"""Checks the bundled master data in assets/resourcesForLocalMode/ (the collections in utf-8/, the
pictures in images/).

Reads every collection the way the client reads it (the CSV dialect: cells cut at
commas followed by an even number of double quotes, each cell trimmed and one pair of
enclosing quotes dropped), then checks the headers, the cell conventions, every
reference, and the rules that the game expects of its data.

Usage: python3 tools/gen_data/check.py [--data DIR] [--symbols]
Exit status 0 when no problem was found, 1 otherwise.
"""

import argparse
import json
import os
import re
import sys
from datetime import datetime

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import schema  # noqa: E402

RARITIES = ["ESA", "N", "HN", "R", "HR", "SR", "SSR", "SH"]
ELEMENTS = ["fire", "water", "earth", "wind", "light", "dark", "none"]
WEEKDAYS = ["sun", "mon", "tue", "wed", "thu", "fri", "sat"]
FACES = ["Default", "Smile", "Angry", "Confusing", "Leaving"]
LOGICS = ["event", "communication", "employmentCounter", "promotionStatus", "trainingStatus",
          "trainingConsumingCounter", "stepUp", "known", "conquer", "clearMission", "defeat",
          "weakPoint", "useItem", "nonUseItem", "useSkill", "workoutForCombo", "workoutForScore"]
RULES = ["normal", "rotateAndResetWeekly", "rotateAndResetDaily", "resetDaily"]
# Columns each judging logic reads and needs filled.
LOGIC_NEEDS = {"event": ["eventSIDsAsRequirements"], "stepUp": ["jobSIDAsSubject"],
               "defeat": ["enemySIDAsSubject"], "weakPoint": ["placeSIDAsSubject"],
               "useItem": ["placeSIDAsSubject", "itemTypeSIDAsSubject"],
               "nonUseItem": ["placeSIDAsSubject", "itemTypeSIDAsSubject"],
               "useSkill": ["placeSIDAsSubject", "attackSIDsAsSubjectStr"]}
ITEM_KIND_CONSTANTS = [
    "potion", "half_potion", "sp_potion", "half_sp_potion", "trap_box", "monster_trap",
    "variant_meat", "iron_whistle", "reinforcements_whistle", "wood_whistle", "credit",
    "bs_rise_of_book", "ss_rise_of_book", "agility_rise_of_book", "intelligence_rise_of_book",
    "luck_rise_of_book", "piety_rise_of_book", "strength_rise_of_book", "vitality_rise_of_book"]
ITEM_EFFECTS = ["potion", "attack", "defence", "status", "etc"]
SCENE_WORDS = ["battle", "city-battle", "siege", "quest", "detail_item", "map"]
PLACE_TYPES = ["city", "road", "dungeon", "port", "colosseo"]
TOPOS = ["dryland", "desert", "volcano", "river", "marsh", "sea", "coast", "hills", "valley",
         "plains", "forest", "mountain"]
ICON_LABELS = ["card", "card_sh", "card-master", "card-great", "card-st"]
HANDLERS = ["talkEvent", "nextTalk", "closeTalk", "addStoryMov", "meetLadyOrUncle", "meetSolider",
            "meetRareSolider", "meetBartender", "meetBoyBartender", "meetGirlBartender",
            "meetStrongGirlBartender", ""]
TRANSITIONS = ["normal", "left", "right", "gacha", ""]
PAGE_CATEGORIES = ["game", "item", "shop", "gacha", "friend", "etc", "up", ""]
SYMBOL_COLUMNS = {
    "attacks": ["soundActClass", "soundSufferedClass"], "combinedattacks": ["soundActClass",
                                                                            "soundSufferedClass"],
    "partyattacks": ["motionClass", "motionLowClass", "soundActClass", "soundSufferedClass"],
    "attacksofenemy": ["soundActClass", "soundSufferedClass"], "enemies": ["winSe"],
    "areas": ["movieSoundClass", "mainBgmClass"], "places": ["eventMov", "missionMov"],
    "missions": ["movieOfBossStr", "soundOfBossStr"], "battles": ["battleSound"],
    "castles": ["battleSound", "attackSound", "winSound", "loseSound", "wp", "se", "eventMov"],
    "cards": ["motionClassOfGuard"], "storyevents": ["movieNameToPlay"], "items": ["mcStr"]}

# The offline template user (new player of the local data source).
TEMPLATE_CARDS = ["card0037-1", "card0026-1", "card0007-1", "card0008-1", "card0009-1",
                  "card0012-1", "esa-dark-1"]
TEMPLATE_TEAM = ["card0026-1", "card0037-1", "card0007-1", "card0008-1", "card0009-1",
                 "card0012-1"]
TEMPLATE_ITEMS = ["crystal", "potion", "half_potion", "sp_potion", "half_sp_potion"]
TEMPLATE_STAMINA = 20

problems = []


def fail(where, message):
    problems.append("%s: %s" % (where, message))


# ---------------------------------------------------------------- reading

def cut_cells(line):
    """Cuts at every comma followed by an even number of double quotes."""
    cells, start = [], 0
    quotes_after = line.count('"')
    for i, ch in enumerate(line):
        if ch == '"':
            quotes_after -= 1
        elif ch == "," and quotes_after % 2 == 0:
            cells.append(line[start:i])
            start = i + 1
    cells.append(line[start:])
    return cells


def trim(text):
    return text.strip(" \r\n")


def strip_if_quoted(text):
    text = trim(text)
    if len(text) >= 2 and text[0] in "\"'" and text[-1] in "\"'":
        return text[1:-1]
    return text


def read_collection(path):
    with open(path, "rb") as f:
        raw = f.read()
    if raw.startswith(b"\xef\xbb\xbf"):
        fail(path, "starts with a byte-order mark, which would become part of the first column")
    text = raw.decode("utf-8")
    lines = [ln for ln in text.split("\n") if ln != ""]
    if not lines:
        return [], []
    header = [trim(c) for c in cut_cells(lines[0])]
    rows = []
    for n, line in enumerate(lines[1:], 2):
        cells = cut_cells(line)
        if len(cells) != len(header):
            fail("%s:%d" % (os.path.basename(path), n),
                 "%d cells for %d columns" % (len(cells), len(header)))
        row = {}
        for i, col in enumerate(header):
            if i < len(cells):
                row[col] = "" if cells[i] == "" else strip_if_quoted(cells[i])
        row["__line"] = n
        rows.append(row)
    return header, rows


def list_parse(text):
    if "[" in text and "]" in text[text.index("["):]:
        a, b = text.index("["), text.rindex("]")
        text = text[:a] + text[a + 1:b] + text[b + 1:]
    if text == "":
        return []
    return [trim(p) for p in text.split(",")]


def number(text):
    if text == "":
        return 0.0
    try:
        if not re.fullmatch(r"[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?", text):
            return float("nan")
        return float(text)
    except ValueError:
        return float("nan")


def is_nan(x):
    return x != x


# ---------------------------------------------------------------- checks

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--data", default=os.path.join(here, "..", "..", "assets", "resourcesForLocalMode"))
    ap.add_argument("--symbols", action="store_true",
                    help="list the library symbol names the data uses")
    args = ap.parse_args()
    data = os.path.normpath(args.data)

    D = {}
    for name, cols in schema.COLLECTIONS.items():
        path = os.path.join(data, "utf-8", name + ".csv")
        if not os.path.exists(path):
            fail(name, "no file %s" % path)
            D[name] = []
            continue
        header, rows = read_collection(path)
        expected = [c for c, _ in cols]
        if header != expected:
            fail(name, "header differs from the column list: %s" % first_difference(header,
                                                                                   expected))
        D[name] = rows
    extra = sorted(f for f in os.listdir(data)
                   if f.endswith(".csv") and f[:-4] not in schema.COLLECTIONS)
    for f in extra:
        fail(f, "file of no known collection")

    keys = index(D)
    check_cells(D, keys)
    check_rules(D, keys, data)
    if args.symbols:
        list_symbols(D)

    counts = ", ".join("%s %d" % (n, len(D[n])) for n in schema.COLLECTIONS)
    print("collections: " + counts)
    if problems:
        for p in problems:
            print("PROBLEM " + p)
        print("%d problem(s)" % len(problems))
        return 1
    print("no problems")
    return 0


def first_difference(got, want):
    for i, (g, w) in enumerate(zip(got, want)):
        if g != w:
            return "column %d is %r, expected %r" % (i + 1, g, w)
    return "%d columns, expected %d" % (len(got), len(want))


def index(D):
    keys = {}
    for name in schema.COLLECTIONS:
        kc = schema.key_column(name)
        keys[name] = {}
        if kc is None:
            continue
        for row in D[name]:
            k = row.get(kc, "")
            if name == "newcommers":
                k = str(int(number(k)))
            if k in keys[name] and name not in schema.KEY_MAY_REPEAT:
                fail("%s:%d" % (name, row["__line"]), "key %r is used twice" % k)
            if k == "":
                fail("%s:%d" % (name, row["__line"]), "empty key")
            keys[name][k] = row
    return keys


def where(name, row, col=None):
    return "%s:%d%s" % (name, row["__line"], " " + col if col else "")


def check_cells(D, keys):
    for name, cols in schema.COLLECTIONS.items():
        for row in D[name]:
            for col, kind in cols:
                v = row.get(col)
                if v is None:
                    continue
                if v != v.strip() or '"' in v:
                    fail(where(name, row, col), "cell %r has quotes or outer blanks" % v)
                if kind in ("num", "flag", "idx1") and is_nan(number(v)):
                    fail(where(name, row, col), "%r is not a number" % v)
                if kind == "flag" and v not in ("", "0", "1"):
                    fail(where(name, row, col), "flag %r is neither 0 nor 1" % v)
                if kind == "truetext" and v.lower() not in ("true", "false", ""):
                    fail(where(name, row, col), "%r is neither true nor false" % v)
                if kind == "date" and v != "":
                    try:
                        datetime.strptime(v, "%Y-%m-%d %H:%M:%S")
                    except ValueError:
                        fail(where(name, row, col), "%r is not a date and time" % v)
                if kind == "numlist":
                    try:
                        json.loads("[" + v + "]")
                    except ValueError as e:
                        fail(where(name, row, col), "%r is not a number list (%s)" % (v, e))
                if isinstance(kind, tuple) and kind[0] == "ref" and v != "":
                    if v not in keys[kind[1]]:
                        fail(where(name, row, col), "%r names no row of %s" % (v, kind[1]))
                if isinstance(kind, tuple) and kind[0] == "refs":
                    for k in list_parse(v):
                        if k == "" or k not in keys[kind[1]]:
                            fail(where(name, row, col), "%r names no row of %s" % (k, kind[1]))


def nums(text):
    return json.loads("[" + text + "]") if text else []


def check_rules(D, K, data):
    n = lambda row, col: number(row.get(col, ""))  # noqa: E731

    # Sizes the first chapters need.
    for coll, least in (("areas", 5), ("places", 30), ("cards", 120), ("enemies", 60)):
        if len(D[coll]) < least:
            fail(coll, "%d rows, at least %d wanted" % (len(D[coll]), least))

    # Config: one row.
    if len(D["config"]) != 1:
        fail("config", "%d rows, one wanted" % len(D["config"]))

    # Pictures: every row has its file, and the file is a PNG.
    for row in D["images"]:
        path = os.path.join(data, "images", row["staticID"])
        if not os.path.isfile(path):
            fail(where("images", row), "no picture file %s" % path)
        else:
            with open(path, "rb") as f:
                if f.read(8) != b"\x89PNG\r\n\x1a\n":
                    fail(where("images", row), "picture file is not a PNG")
        if not 1 <= n(row, "chapter") <= len(D["chapters"]):
            fail(where("images", row, "chapter"), "names no chapter")
    for row in D["animations"]:
        if not 1 <= n(row, "chapter") <= len(D["chapters"]):
            fail(where("animations", row, "chapter"), "names no chapter")
    images = os.path.join(data, "images")
    for folder, _, files in os.walk(images):
        for name in files:
            f = os.path.relpath(os.path.join(folder, name), images).replace(os.sep, "/")
            if f not in K["images"]:
                fail("images/" + f, "picture without an images row")

    # Jobs, titles and ranks cover what the cards use.
    if sorted(K["jobs"]) != sorted(["fighter", "knight", "priest", "wizard", "thief", "hunter"]):
        fail("jobs", "the six jobs are wanted, found %s" % sorted(K["jobs"]))
    for row in D["jobs"]:
        if row["baseParamName"] not in ("strength", "vitality", "intelligence", "agility", "luck",
                                        "piety"):
            fail(where("jobs", row, "baseParamName"), "unknown stat %r" % row["baseParamName"])
    titles = {(r["jobSID"], r["rarity"]) for r in D["titles"]}
    ranks = {(r["jobSID"], r["rankNum"]) for r in D["ranks"]}

    # Cards.
    growth_rows = len(D["growth"])
    for row in D["cards"]:
        w = lambda col=None: where("cards", row, col)  # noqa: E731
        for col in ("imageSID", "imageDetailSID", "jobSID", "attackSID", "attackSpSID",
                    "partyAttackSID", "partyAttackSpSID", "frameLabelOfIcon"):
            if row[col] == "":
                fail(w(col), "required")
        for col in ("baseExpToGive", "effOfPrice", "maxLevelOfThisRank", "maxLevelOfThisRace"):
            if is_nan(n(row, col)):
                fail(w(col), "required number")
        for stat in ("agility", "strength", "vitality", "intelligence", "luck", "piety"):
            if n(row, stat + "Max") < n(row, stat + "Min"):
                fail(w(stat + "Range"), "Max below Min")
        if row["frameLabelOfIcon"] not in ICON_LABELS:
            fail(w("frameLabelOfIcon"), "unknown icon label %r" % row["frameLabelOfIcon"])
        if row["rarity"] not in RARITIES:
            fail(w("rarity"), "unknown rarity %r" % row["rarity"])
        if row["attribute"] not in ELEMENTS:
            fail(w("attribute"), "unknown element %r" % row["attribute"])
        if row["growthType"] not in schema.GROWTH_TYPES:
            fail(w("growthType"), "unknown growth type %r" % row["growthType"])
        if (row["jobSID"], row["rarity"]) not in titles:
            fail(w(), "no title for job %s and rarity %s" % (row["jobSID"], row["rarity"]))
        if (row["jobSID"], str(int(n(row, "rankNum")))) not in ranks:
            fail(w(), "no rank name for job %s rank %s" % (row["jobSID"], row["rankNum"]))
        sid = row["staticID"]
        if not re.fullmatch(r"[a-z0-9]+-(?:[a-z]+-)?\d+", sid) or \
                not sid.endswith("-%d" % n(row, "rankNum")):
            fail(w("staticID"), "is not race, '-' and the rank number")
        if n(row, "maxLevelOfThisRank") < 2 or n(row, "maxLevelOfThisRank") - 1 > growth_rows:
            fail(w("maxLevelOfThisRank"), "needs growth rows up to level %d" %
                 (n(row, "maxLevelOfThisRank") - 1))
        if n(row, "maxLevelOfThisRank") > n(row, "maxLevelOfThisRace"):
            fail(w("maxLevelOfThisRank"), "above maxLevelOfThisRace")
        sp = K["attacks"].get(row["attackSpSID"])
        if sp and (n(sp, "isSp") != 1 or sp["gestureSID"] == ""):
            fail(w("attackSpSID"), "names no special attack with a gesture")
        atk = K["attacks"].get(row["attackSID"])
        if atk and n(atk, "isSp") == 1:
            fail(w("attackSID"), "names a special attack")
        psp = K["partyattacks"].get(row["partyAttackSpSID"])
        if psp and (n(psp, "isSp") != 1 or psp["gestureSID"] == ""):
            fail(w("partyAttackSpSID"), "names no special party attack with a gesture")
        ca = K["combinedattacks"].get(row["combinedAttackSID"])
        if ca and ca["gestureSID"] == "":
            fail(w("combinedAttackSID"), "names a combined attack without gesture")
    for row in D["cardrels"]:
        card = K["cards"].get(row["staticID"])
        nxt = K["cards"].get(row["nextCardSID"])
        if card and nxt:
            if row["staticID"].rsplit("-", 1)[0] != row["nextCardSID"].rsplit("-", 1)[0]:
                fail(where("cardrels", row), "promotion leaves the race")
            if n(nxt, "rankNum") != n(card, "rankNum") + 1:
                fail(where("cardrels", row), "promotion does not go one rank up")
        if not any(row["cardSID%dToEvolve" % i] for i in range(1, 6)):
            fail(where("cardrels", row), "promotion without material")

    # Attacks and gestures.
    for row in D["gestures"]:
        path = nums(row["pathStr"])
        if len(path) < 2 or any(not isinstance(c, int) or not 0 <= c <= 48 for c in path):
            fail(where("gestures", row, "pathStr"), "cells must be 0 to 48, at least two")
        for a, b in zip(path, path[1:]):
            if max(abs(a // 7 - b // 7), abs(a % 7 - b % 7)) != 1:
                fail(where("gestures", row, "pathStr"), "cells %d and %d are not neighbours" % (a, b))
    sp_rarities = {r["rarityOfCard"] for r in D["attacks"] if n(r, "isSp") == 1}
    psp_rarities = {r["rarityOfCard"] for r in D["partyattacks"] if n(r, "isSp") == 1}
    for rarity in RARITIES[1:7]:
        if rarity not in sp_rarities:
            fail("attacks", "no special attack of rarity %s for the training" % rarity)
        if rarity not in psp_rarities:
            fail("partyattacks", "no special party attack of rarity %s for the training" % rarity)
    for sid in ("trebuchets", "catapult", "castle_attack_barista"):
        if sid not in K["partyattacks"]:
            fail("partyattacks", "missing %s" % sid)
    for coll in ("attacks", "partyattacks"):
        for row in D[coll]:
            if n(row, "isSp") == 1 and row["gestureSID"] == "":
                fail(where(coll, row, "gestureSID"), "special attack without gesture")

    # Growth tables: rows by level from 1, totals rising.
    for coll, total_cols in (("growth", [c for c, _ in schema.COLLECTIONS["growth"]
                                         if c.startswith("expTotalOf")]),
                             ("growthofuser", ["expTotalNeededForNext"])):
        for i, row in enumerate(D[coll]):
            if n(row, "level") != i + 1:
                fail(where(coll, row, "level"), "row %d must be level %d" % (i + 1, i + 1))
        for col in total_cols:
            prev = 0
            for row in D[coll]:
                if n(row, col) <= prev:
                    fail(where(coll, row, col), "total does not rise")
                prev = n(row, col)
        diff_cols = [c.replace("expTotalOf", "expOf") for c in total_cols] \
            if coll == "growth" else ["expDiffNeededForNext"]
        for dc, tc in zip(diff_cols, total_cols):
            running = 0
            for row in D[coll]:
                running += n(row, dc)
                if running != n(row, tc):
                    fail(where(coll, row, tc), "total is not the sum of the steps")
                    break
    user_rows = D["growthofuser"]
    if user_rows and n(user_rows[-1], "expTotalNeededForNext") < 1e8:
        fail("growthofuser", "the last row's total should be out of reach")
    if len(user_rows) > 99:
        fail("growthofuser", "player levels above 99 scale the drop tables below their floor")

    # Draw tables.
    for row in D["lots"]:
        weights = [n(row, "ratioOf" + g) for g in schema.LOT_GROUPS]
        if sum(weights) != 100:
            fail(where("lots", row), "weights sum to %g, 100 wanted" % sum(weights))
        if not any(w >= 1 for w in weights):
            fail(where("lots", row), "no group of weight 1 or more")
        for g, wgt in zip(schema.LOT_GROUPS, weights):
            cards = list_parse(row["cardSIDsOf" + g])
            if wgt >= 1 and not cards:
                fail(where("lots", row, "cardSIDsOf" + g), "weighted group without a card")
            for c in cards:
                card = K["cards"].get(c)
                if not card:
                    continue
                want = "ESA" if g.startswith("ESA") else g
                if card["rarity"] != want:
                    fail(where("lots", row, "cardSIDsOf" + g), "%s is of rarity %s" %
                         (c, card["rarity"]))
                if g == "ESA1" and n(card, "rankNum") != 1 or g == "ESA2" and n(card, "rankNum") != 2:
                    fail(where("lots", row, "cardSIDsOf" + g), "%s is of the wrong rank" % c)
    for sid in ("gacha-free", "gacha-premium", "gacha-tutorial"):
        if sid not in K["lots"]:
            fail("lots", "missing %s" % sid)
    chapter_numbers = sorted(int(number(c["staticID"].split("-")[1])) for c in D["chapters"])
    for ch in chapter_numbers:
        if ch >= 2 and "gacha-area%d" % ch not in K["lots"]:
            fail("lots", "missing gacha-area%d for chapter %d" % (ch, ch))

    # Drop tables.
    if D["fortunes"] and D["fortunes"][0]["staticID"] == "":
        fail("fortunes", "first row (the colosseum's fallback) has no key")
    for row in D["fortunes"]:
        items = list_parse(row["itemSIDsToGetStr"])
        ratios = nums(row["ratiosOfItemsToDropStr"])
        if len(items) != len(ratios):
            fail(where("fortunes", row), "%d items, %d weights" % (len(items), len(ratios)))
        if n(row, "probToDropCard") + sum(ratios) > 100:
            fail(where("fortunes", row), "weights above 100")
        if n(row, "probToDropCard") > 0 and (row["lotSIDToPickCard"] == "" or
                                             n(row, "numberOfTrialsToLot") < 1):
            fail(where("fortunes", row), "card drop without a draw table or a count")
        if n(row, "maxUserLevelOfMaxEff") >= 99:
            fail(where("fortunes", row, "maxUserLevelOfMaxEff"), "must stay below 99")

    # Item kinds and sets.
    for sid in ITEM_KIND_CONSTANTS + TEMPLATE_ITEMS:
        if sid not in K["itemtypes"]:
            fail("itemtypes", "missing the item kind %s" % sid)
    seen_nums = {}
    for row in D["itemtypes"]:
        if row["effect"] not in ITEM_EFFECTS:
            fail(where("itemtypes", row, "effect"), "unknown category %r" % row["effect"])
        for s in list_parse(row["availableScenesStr"]):
            if s not in SCENE_WORDS:
                fail(where("itemtypes", row, "availableScenesStr"), "unknown scene %r" % s)
        num = row["num"]
        if num in seen_nums:
            fail(where("itemtypes", row, "num"), "item number also used by %s" % seen_nums[num])
        seen_nums[num] = row["staticID"]
        if row["functionToEffect"] in ("doDrug", "growUp") and row["argument1"] == "":
            fail(where("itemtypes", row, "argument1"), "use function without argument")
    for row in D["items"]:
        if n(row, "quantity") < 1:
            fail(where("items", row, "quantity"), "an item set holds at least one piece")

    # Trades.
    for row in D["trades"]:
        gives = [i for i in range(1, 14) if row["itemTypeSIDToGet" + ("" if i == 1 else str(i))]
                 and n(row, "quantityToGet" + ("" if i == 1 else str(i))) not in (0,)]
        if not gives:
            fail(where("trades", row), "gives nothing")
        if not any(row["itemTypeSIDRequired%d" % i] and n(row, "quantity%d" % i) > 0
                   for i in (1, 2, 3)):
            fail(where("trades", row), "costs nothing")

    # Presents.
    present_days = [r["weekday"] for r in D["presents"]]
    for wd in WEEKDAYS:
        if wd not in present_days:
            fail("presents", "no present on %s" % wd)
    for row in D["presents"]:
        if row["weekday"] not in WEEKDAYS:
            fail(where("presents", row, "weekday"), "unknown weekday")
        if row["sceneEventSID"] not in K["talks"]:
            fail(where("presents", row, "sceneEventSID"), "no talk of the same key")

    # Enemies and parties.
    for row in D["enemies"]:
        for col in ("poison", "paralysis"):
            if row[col] not in ("none", "normal", "strong", "deadly"):
                fail(where("enemies", row, col), "unknown strength %r" % row[col])
        if row["attribute"] not in ELEMENTS:
            fail(where("enemies", row, "attribute"), "unknown element")
        if row["areaSIDsStr"] == "":
            fail(where("enemies", row, "areaSIDsStr"), "lives nowhere (left out of the bestiary)")
        for col in ("attackOfEnemySID", "attackSpOfEnemySID", "imageSID", "imageDetailSID"):
            if row[col] == "":
                fail(where("enemies", row, col), "required")
    for row in D["partiesofenemy"]:
        if not any(row["enemySID%d" % i] for i in range(1, 7)):
            fail(where("partiesofenemy", row), "party without a monster")
        if row["fortuneSID"] == "":
            fail(where("partiesofenemy", row, "fortuneSID"), "party without a drop table")
    met = {e for coll in ("partiesofenemy",) for r in D[coll]
           for e in (r["enemySID%d" % i] for i in range(1, 7)) if e}
    for row in D["enemies"]:
        if row["staticID"] not in met:
            fail(where("enemies", row), "stands in no enemy party")
    for row in D["battles"]:
        if not list_parse(row["partiesOfEnemyToBeSeenStr"]):
            fail(where("battles", row), "battle without a party")

    # Areas: indexes 1, 2, 3 ... without gaps.
    indexes = sorted(n(r, "index") for r in D["areas"])
    if indexes != [float(i) for i in range(1, len(indexes) + 1)]:
        fail("areas", "indexes %s are not 1..%d without gaps" % (indexes, len(indexes)))
    for row in D["areas"]:
        if row["imageSID"] == "":
            fail(where("areas", row, "imageSID"), "area without a map")

    # Places: numbers in their area 0, 1, 2 ... without gaps.
    by_area = {}
    for row in D["places"]:
        by_area.setdefault(row["areaSID"], []).append(n(row, "numInArea"))
        if row["type"] not in PLACE_TYPES:
            fail(where("places", row, "type"), "unknown place type %r" % row["type"])
        if n(row, "rankOfTrapForEnemies") > 3:
            fail(where("places", row, "rankOfTrapForEnemies"), "above 3")
        if len(nums(row["coordinateStr"])) != 2:
            fail(where("places", row, "coordinateStr"), "x and y wanted")
        for b in nums(row["buttonsToDisplayStr"]):
            if b not in (0, 1, 2, 3, 4):
                fail(where("places", row, "buttonsToDisplayStr"), "unknown button %r" % b)
        if row["topImg"] == "":
            fail(where("places", row, "topImg"), "required")
        town = row["type"] in ("city", "port")
        if town:
            for col in ("cityBackImg", "barBackImg", "baseBackImg", "sceneEventSIDAsBar"):
                if row[col] == "":
                    fail(where("places", row, col), "a town needs it")
            bar = K["sceneevents"].get(row["sceneEventSIDAsBar"])
            if bar and bar["sceneType"] != "bar":
                fail(where("places", row, "sceneEventSIDAsBar"), "not a bar scene event")
        if row["type"] in ("road", "dungeon", "colosseo") and row["fortuneSIDForFirstBoss"] == "":
            fail(where("places", row, "fortuneSIDForFirstBoss"), "a quest needs it")
        if n(row, "minLevelInBar") > n(row, "maxLevelInBar"):
            fail(where("places", row), "bar level range is reversed")
        if row["areaSID"] not in K["areas"]:
            fail(where("places", row, "areaSID"), "required")
    for aid, numbers in by_area.items():
        if sorted(numbers) != [float(i) for i in range(len(numbers))]:
            fail("places", "numbers of area %s are %s, not 0..%d" % (aid, sorted(numbers),
                                                                     len(numbers) - 1))
    for aid in K["areas"]:
        if aid not in by_area:
            fail("areas", "area %s has no place" % aid)
    for sid, ptype in (("A5_P4", ("colosseo",)), ("A1_P5", ("city", "port")),
                       ("A1_P6", ("city", "port")), ("A1_P1", PLACE_TYPES)):
        row = K["places"].get(sid)
        if not row:
            fail("places", "missing %s" % sid)
        elif row["type"] not in ptype:
            fail("places", "%s must be of type %s" % (sid, " or ".join(ptype)))
    colosseos = [r["staticID"] for r in D["places"] if r["type"] == "colosseo"]
    if colosseos != ["A5_P4"]:
        fail("places", "the colosseum must be A5_P4 alone, found %s" % colosseos)

    # Routes.
    for row in D["routes"]:
        ps = list_parse(row["placeSIDsToTraceStr"])
        if len(ps) < 2:
            fail(where("routes", row), "a route passes at least two places")
        for p in ps:
            place = K["places"].get(p)
            if place and place["areaSID"] != row["areaSID"]:
                fail(where("routes", row), "%s lies outside the route's area" % p)
        if row["prevAreaSID"] == row["areaSID"] or row["nextAreaSID"] == row["areaSID"]:
            fail(where("routes", row), "a border route leads to its own area")
    for row in D["routerels"]:
        this = K["routes"].get(row["routeSID"])
        if not this:
            fail(where("routerels", row, "routeSID"), "required")
            continue
        for col, area_col in (("nextRouteSID", "nextAreaSID"), ("prevRouteSID", "prevAreaSID")):
            other = K["routes"].get(row[col])
            if other and other["areaSID"] != this[area_col]:
                fail(where("routerels", row, col), "route lies outside the %s of %s" %
                     (area_col, row["routeSID"]))
    on_routes = {p for r in D["routes"] for p in list_parse(r["placeSIDsToTraceStr"])}
    for place in D["places"]:
        if place["staticID"] not in on_routes:
            fail(where("places", place), "no route passes the place: the map cannot reach it")
    route_keys = [(r["areaSID"], n(r, "numInArea")) for r in D["routes"]]
    if len(set(route_keys)) != len(route_keys):
        fail("routes", "two routes share an area and a number")

    # Missions: every quest place has numbered floors and a boss.
    missions_of = {}
    for row in D["missions"]:
        missions_of.setdefault(row["placeSID"], []).append(row)
    for place in D["places"]:
        ms = missions_of.get(place["staticID"], [])
        if place["type"] in ("road", "dungeon", "colosseo"):
            if not ms:
                fail(where("places", place), "quest place without missions")
                continue
            numbers = sorted(n(m, "number") for m in ms)
            if numbers != [float(i) for i in range(1, len(ms) + 1)]:
                fail(where("places", place), "mission numbers %s are not 1..%d" % (numbers, len(ms)))
            if not any(m["partyOfEnemyAsBossStr"] for m in ms):
                fail(where("places", place), "no mission holds a boss")
        elif ms:
            fail(where("places", place), "a town has no missions")
    for row in D["missions"]:
        place = K["places"].get(row["placeSID"])
        if not place:
            continue
        if place["type"] != "colosseo" and not list_parse(row["partiesOfEnemyToBeSeenStr"]):
            fail(where("missions", row), "no enemy party")
        if n(row, "number") >= 1000:
            fail(where("missions", row, "number"), "mixes with the next place in the sort")
        if not list_parse(row["itemHolderSIDsStr"]) or not list_parse(row["trapSIDsStr"]):
            fail(where("missions", row), "floor without holders or traps")
        kinds = {K["itemholders"][h]["form"] for h in list_parse(row["itemHolderSIDsStr"])
                 if h in K["itemholders"]}
        want = "box" if place["type"] == "dungeon" else "traveler"
        if want not in kinds:
            fail(where("missions", row), "no holder of form %s for a %s" % (want, place["type"]))
        for stem in ("fortuneSIDOfBoxRank", "fortuneSIDOfSoldierRank"):
            for r in range(1, 8):
                if row["%s%d" % (stem, r)] == "":
                    fail(where("missions", row, "%s%d" % (stem, r)), "rank without a drop table")

    # Item holders and traps.
    for row in D["itemholders"]:
        parties = list_parse(row["partySIDsOfEnemiesAsPunishmentStr"])
        weights = nums(row["probsOfEncounteringEachPartyOfEnemiesStr"])
        if len(parties) != len(weights):
            fail(where("itemholders", row), "%d parties, %d weights" % (len(parties), len(weights)))
        if row["form"] not in ("box", "traveler", "soldier"):
            fail(where("itemholders", row, "form"), "unknown form")
        if not 1 <= n(row, "rank") <= 7:
            fail(where("itemholders", row, "rank"), "rank 1 to 7")
        tn = n(row, "typeNumber")
        if not (1 <= tn <= 11 or tn in (30, 50)):
            fail(where("itemholders", row, "typeNumber"), "unknown trap type")
        if tn in (9, 30, 50) and n(row, "level") > 0 and not parties:
            fail(where("itemholders", row), "sends a punishment party but has none")
    for row in D["traps"]:
        if not 1 <= n(row, "typeNumber") <= 11:
            fail(where("traps", row, "typeNumber"), "trap types are 1 to 11")

    # Castles: one for every city and port.
    castle_places = [r["placeSID"] for r in D["castles"]]
    for place in D["places"]:
        if place["type"] in ("city", "port") and place["staticID"] not in castle_places:
            fail(where("places", place), "town without a castle")
    for row in D["castles"]:
        place = K["places"].get(row["placeSID"])
        if place and place["type"] not in ("city", "port"):
            fail(where("castles", row, "placeSID"), "castle of a place that is no town")
        if row["topo"] not in TOPOS:
            fail(where("castles", row, "topo"), "unknown terrain %r" % row["topo"])
        if len(list_parse(row["itemSIDsToGetStr"])) != len(nums(row["ratiosOfItemsToDropStr"])):
            fail(where("castles", row), "items and weights differ in number")
        for col in ("backCoordinateStr", "imgCoordinateStr", "frontBackCoordinateStr"):
            if len(nums(row[col])) != 2:
                fail(where("castles", row, col), "x and y wanted")
        for flag in nums(row["flagsStr"]):
            if not (isinstance(flag, list) and len(flag) == 2):
                fail(where("castles", row, "flagsStr"), "flags are x-and-y pairs")
        for col in ("battleSound", "attackSound", "winSound", "loseSound", "wp", "se"):
            if row[col] == "":
                fail(where("castles", row, col), "the siege needs it")

    # Colosseum challenges: bosses paired with drop tables, fights for every floor.
    colosseum_floors = sorted(n(m, "number") for m in missions_of.get("A5_P4", []))
    for row in D["challenges"]:
        bosses = [row["partyOfEnemySIDAsBoss%d" % i] for i in (1, 2, 3)
                  if row["partyOfEnemySIDAsBoss%d" % i]]
        fortunes = [row["fortuneSIDForBoss%d" % i] for i in (1, 2, 3)
                    if row["fortuneSIDForBoss%d" % i]]
        if not fortunes:
            fail(where("challenges", row), "報酬が何も設定されていないチャレンジは認められません")
        elif len(bosses) != len(fortunes):
            fail(where("challenges", row), "ボスの数とアイテムくじの数が一致していません")
        if not bosses:
            fail(where("challenges", row), "ボスのいないチャレンジは認められません")
        if row["weekday"] not in WEEKDAYS:
            fail(where("challenges", row, "weekday"), "unknown weekday")
        for floor in colosseum_floors:
            if not any(c["challengeSID"] == row["staticID"] and n(c, "indexInDay") == floor
                       for c in D["colosseos"]):
                fail(where("challenges", row), "no fight for colosseum floor %d" % floor)
    for wd in WEEKDAYS:
        if not any(r["weekday"] == wd for r in D["challenges"]):
            fail("challenges", "no challenge on %s" % wd)

    # Chapters and story events.
    if chapter_numbers != list(range(1, len(chapter_numbers) + 1)):
        fail("chapters", "chapter numbers %s are not 1..n" % chapter_numbers)
    for row in D["chapters"]:
        if not list_parse(row["storyEventSIDsStr"]) or row["imageSID"] == "":
            fail(where("chapters", row), "a chapter names its story events and its picture")
    for row in D["storyevents"]:
        if row["sceneType"] not in ("open", "city", "basecamp", "bar", "training", "guild"):
            fail(where("storyevents", row, "sceneType"), "unknown scene type")
        if row["talkSIDToPlay"] == "" and row["movieNameToPlay"] == "":
            fail(where("storyevents", row), "plays nothing")
        if row["talkSIDToPlay"] and row["sceneEventSID"] == "":
            fail(where("storyevents", row), "a talk event needs its scene event")
        if n(row, "chapterToCome") and int(n(row, "chapterToCome")) not in chapter_numbers:
            fail(where("storyevents", row, "chapterToCome"), "names no chapter")
        if row["battleSIDToGo"] and not row["talkSIDToPlay"]:
            fail(where("storyevents", row), "a story battle follows a talk")
    for row in D["storyevents"]:
        place = K["places"].get(row["placeSID"])
        if not place:
            continue
        buttons = nums(place["buttonsToDisplayStr"])
        scene_button = {"basecamp": 1, "city": 2, "bar": 3}.get(row["sceneType"])
        if scene_button is not None and scene_button not in buttons:
            fail(where("storyevents", row, "sceneType"), "%s shows no %s" %
                 (row["placeSID"], row["sceneType"]))
    opened = {r["staticID"] for r in D["storyevents"] if n(r, "isOpenedByDefaultBool")}
    for r in D["storyeventrels"]:
        opened.update(list_parse(r["eventSIDsToBeOpenedStr"]))
    for r in D["storyevents"]:
        if r["staticID"] not in opened:
            fail(where("storyevents", r), "no event opens it and it is not open by default")

    # Scene events, talks, speeches, faces.
    for row in D["sceneevents"]:
        if row["funcName"] not in HANDLERS:
            fail(where("sceneevents", row, "funcName"), "unknown handler %r" % row["funcName"])
    for row in D["speeches"]:
        if row["face"] not in FACES + [""]:
            fail(where("speeches", row, "face"), "unknown face %r" % row["face"])
        if row["functionNameAsYes"] not in HANDLERS:
            fail(where("speeches", row, "functionNameAsYes"), "unknown handler")
        if row["effectTypeOfTransition"] not in TRANSITIONS or \
                row["categoryOfPageToTrans"] not in PAGE_CATEGORIES:
            fail(where("speeches", row), "unknown page change")
    for row in D["talks"]:
        if not any(s["talkSID"] == row["staticID"] for s in D["speeches"]):
            fail(where("talks", row), "talk without speeches")
    for coll, stem in (("tips", "line"), ("guides", "text")):
        for row in D[coll]:
            if not any(row["%s%d" % (stem, i)] for i in range(1, 9)):
                fail(where(coll, row), "no balloon")
            for i in range(1, 9):
                if row["face%d" % i] not in FACES + [""]:
                    fail(where(coll, row, "face%d" % i), "unknown face")
    for row in D["storyevents"]:
        ids = list_parse(row["appearanceSIDsToBeUpdatedDesc"])
        idx = nums(row["indexesOfDescStr"])
        if len(ids) != len(idx) or any(not 1 <= i <= 5 for i in idx):
            fail(where("storyevents", row), "description updates must pair numbers 1 to 5")

    # Trainings.
    for cat in {r["category"] for r in D["trainings"]}:
        rows = [r for r in D["trainings"] if r["category"] == cat]
        if not any(r["typeOfTraining"] == "competition" for r in rows):
            fail("trainings", "category %s has no competition" % cat)
    battle_trials = [r for r in D["trainings"]
                     if r["category"] == "battle" and r["typeOfTraining"] == "trial"]
    if len(battle_trials) != 3:
        fail("trainings", "the training room shows three battle trials, found %d" %
             len(battle_trials))
    for row in D["trainings"]:
        for r in list_parse(row["raritiesStrOfGestures"]):
            if r not in RARITIES[1:7]:
                fail(where("trainings", row, "raritiesStrOfGestures"), "unknown rarity %r" % r)

    # Tasks: every logic and every rule present, each logic with its subject columns.
    logics = {r["logicToJudge"] for r in D["tasks"]}
    for logic in LOGICS:
        if logic not in logics:
            fail("tasks", "no task of the logic %s" % logic)
    rules = {r["rulesToRotateAndReset"] for r in D["tasks"]}
    for rule in RULES:
        if rule not in rules:
            fail("tasks", "no task of the rule %s" % rule)
    for row in D["tasks"]:
        if row["logicToJudge"] not in LOGICS:
            fail(where("tasks", row, "logicToJudge"), "unknown logic")
        if row["rulesToRotateAndReset"] not in RULES:
            fail(where("tasks", row, "rulesToRotateAndReset"), "unknown rule: never offered")
        for col in LOGIC_NEEDS.get(row["logicToJudge"], []):
            if row[col] == "":
                fail(where("tasks", row, col), "the logic %s reads it" % row["logicToJudge"])
        if not row["itemSIDAsIncentive"] and not row["lotSIDAsIncentive"]:
            fail(where("tasks", row), "task without a reward")
        if row["lotSIDAsIncentive"] and n(row, "timesToDrawLot") < 1:
            fail(where("tasks", row, "timesToDrawLot"), "draw table reward drawn no time")
        for r in list_parse(row["raritiesAsSubjectStr"]):
            if r not in RARITIES:
                fail(where("tasks", row, "raritiesAsSubjectStr"), "unknown rarity %r" % r)
        if row["attributeAsSubject"] and row["attributeAsSubject"] not in ELEMENTS:
            fail(where("tasks", row, "attributeAsSubject"), "unknown element")

    # Names the program itself uses.
    for coll, sid in (("sceneevents", "B_radios"), ("sceneevents", "G_ca-cailum"),
                      ("sceneevents", "C_soldier_normal"), ("sceneevents", "C_soldier_strong"),
                      ("sceneevents", "C_none"), ("talks", "trainingSupporter"),
                      ("talks", "guildSupporter"), ("talks", "gachaMaster"),
                      ("talks", "shopMaster"), ("storyevents", "C_cailum_event_guild_open"),
                      ("storyevents", "A3_P4_gatehell_animation"), ("cards", "card0037-1"),
                      ("cards", "card0035-1")):
        if sid not in K[coll]:
            fail(coll, "missing %s, which the program names" % sid)

    # The offline template user.
    for c in TEMPLATE_CARDS:
        if c not in K["cards"]:
            fail("template user", "owned card %s names no card" % c)
    for p, coll in (("A1", "areas"), ("A1_P1", "places"), ("A1_R1", "routes")):
        if p not in K[coll]:
            fail("template user", "%s names no row of %s" % (p, coll))
    if "A1_P1" in K["places"] and K["places"]["A1_P1"]["areaSID"] != "A1":
        fail("template user", "A1_P1 lies outside A1")
    if "A1_R1" in K["routes"] and K["routes"]["A1_R1"]["areaSID"] != "A1":
        fail("template user", "A1_R1 lies outside A1")
    if D["growthofuser"]:
        first = D["growthofuser"][0]
        cost = sum(n(K["cards"][c], "cost") for c in TEMPLATE_TEAM if c in K["cards"])
        if cost > n(first, "capacityOfCost"):
            fail("template user", "first team costs %g, level 1 allows %g" %
                 (cost, n(first, "capacityOfCost")))
        if TEMPLATE_STAMINA > n(first, "staminaMax"):
            fail("template user", "stamina 20 above the level-1 maximum")

    # The update list names every collection.
    updated = {r["staticID"] for r in D["updates"]}
    for name in schema.COLLECTIONS:
        if name != "updates" and name not in updated:
            fail("updates", "no update time for %s" % name)
    for name in updated:
        if name not in schema.COLLECTIONS:
            fail("updates", "%s is no collection" % name)


def list_symbols(D):
    for coll, cols in sorted(SYMBOL_COLUMNS.items()):
        names = sorted({r[c] for r in D[coll] for c in cols if r.get(c)})
        print("symbols of %s: %s" % (coll, " ".join(names)))
    for coll in ("attacks", "combinedattacks", "attacksofenemy"):
        print("motion clips of %s: %s" % (coll, " ".join(sorted(r["staticID"] for r in D[coll]))))


if __name__ == "__main__":
    sys.exit(main())
