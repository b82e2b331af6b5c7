#!/usr/bin/env python3
"""Writes the bundled master data: assets/resourcesForLocalMode/utf-8/<collection>.csv and the
placeholder pictures and animations in assets/resourcesForLocalMode/images/ and swfs/.

The output is deterministic: running the script twice gives the same files.
Usage: python3 tools/gen_data/gen_data.py [--out DIR]
"""

import argparse
import json
import os
import re
import random
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import item_art  # noqa: E402
from pngs import PNG_RGB, png_file, png_rgba  # noqa: E402
import movie_art  # noqa: E402
import schema  # noqa: E402

UPDATED = "2014-07-01 12:00:00"
# Collections changed since the first release carry the time of their change,
# so a client holding the older rows in its cache takes the new ones.
# The story characters' faces were redrawn, and the talks and the people of
# the scenes moved, at FACES_UPDATED: a client holding the older pictures
# fetches them again too.
FACES_UPDATED = "2026-12-29 12:00:00"
# At LOOKS_UPDATED the items, cards and enemies were drawn as what they are
# (a card's and an enemy's two pictures in one colour), the movies told as
# scenes, the enemies took the varieties the game knows and the training
# trials showed every gesture.
LOOKS_UPDATED = "2026-12-29 21:00:00"
# At TEXTS_UPDATED the tasks and lots said what the game says.
TEXTS_UPDATED = "2026-12-29 23:30:00"
# At FIRST_HOUR_UPDATED the strategy meeting's talk came to any base camp (a
# player who left the village before it still meets it, and the story goes
# on), its task brought the trainees of a first promotion and a card of the
# starting team became promotable with them (FIRST_PROMOTION).
FIRST_HOUR_UPDATED = "2026-12-30 01:00:00"
# The enemies' battle pictures were drawn smaller, standing on their bottom
# edge, at ENEMY_ART_UPDATED.
ENEMY_ART_UPDATED = "2026-12-30 02:00:00"
UPDATED_SINCE = {"places": "2026-12-28 12:00:00", "items": "2026-12-28 12:00:00",
                 "appearances": FACES_UPDATED, "images": ENEMY_ART_UPDATED,
                 "speeches": FACES_UPDATED, "sceneevents": FACES_UPDATED, "enemies": LOOKS_UPDATED,
                 "animations": LOOKS_UPDATED, "trainings": LOOKS_UPDATED, "storyevents": FIRST_HOUR_UPDATED,
                 # The fusion tasks say what they count, and the stone contract has its own name
                 # (TEXTS_UPDATED); then the first promotion's task and lot came.
                 "tasks": FIRST_HOUR_UPDATED, "lots": FIRST_HOUR_UPDATED, "cards": FIRST_HOUR_UPDATED,
                 "cardrels": FIRST_HOUR_UPDATED}
RARITIES = ["N", "HN", "R", "HR", "SR", "SSR"]
JOBS = ["fighter", "knight", "priest", "wizard", "thief", "hunter"]
ELEMENTS = ["fire", "water", "earth", "wind", "light", "dark"]
WEEKDAYS = ["sun", "mon", "tue", "wed", "thu", "fri", "sat"]
FACES = ["Default", "Smile", "Angry", "Confusing", "Leaving"]

rnd = random.Random(20140701)
T = {name: [] for name in schema.COLLECTIONS}
IMAGE_COLOUR = {}


def add(coll, **cells):
    cols = schema.columns(coll)
    unknown = set(cells) - set(cols)
    if unknown:
        raise SystemExit("%s: unknown columns %s" % (coll, sorted(unknown)))
    T[coll].append({c: cells.get(c, "") for c in cols})


def img(sid, name, chapter=1, colour=None, updated=UPDATED):
    """Registers a picture row (once) and returns its staticID."""
    if sid not in IMAGE_COLOUR:
        add("images", staticID=sid, name=name, chapter=chapter, updatedStr=updated)
        IMAGE_COLOUR[sid] = colour or colour_of(sid)
    return sid


# The files are written by movie_art: story movies stand at (0, 0) and fill
# the layout; boss movies are centred on their spot.
def anim(sid, name, chapter=1):
    if not any(r["staticID"] == sid for r in T["animations"]):
        add("animations", staticID=sid, name=name, chapter=chapter, updatedStr=LOOKS_UPDATED)
    return sid


def colour_of(text):
    h = zlib.crc32(text.encode("utf-8"))
    return (64 + (h & 0x7F), 64 + ((h >> 8) & 0x7F), 64 + ((h >> 16) & 0x7F))


def lst(items):
    return ",".join(str(i) for i in items)


# ---------------------------------------------------------------- config

add("config", trapFindFirst=30, trapFindDelta=0.5, boxOpenFirst=30, boxOpenDelta=0.5,
    probOfExcellent=10, effOfExcellent=1.5, startOfBonusTime1="12:00", endOfBonusTime1="13:00",
    startOfBonusTime2="19:00", endOfBonusTime2="21:00", healingBasicPoint=2,
    enhealingBasicPoint=2, enHealingPercent=30, enSpAttackPercent=20, avoidPercent=5,
    enavoidPercent=5, skillAtBase=1, skillAtPlusNum=0.1, staminaFilledPerInterval=1,
    millisecondsForUpdatingStamina=60000, thresholdOfAgilityToBeFastThiefAttack=200,
    effOfSameAttribute=1.5, lastChapter=2)

# ---------------------------------------------------------------- jobs, ranks, titles

JOB_ROWS = [
    ("fighter", "戦士", "strength", 100, 100),
    ("knight", "騎士", "vitality", 90, 130),
    ("priest", "僧侶", "piety", 80, 90),
    ("wizard", "魔法使い", "intelligence", 120, 70),
    ("thief", "盗賊", "agility", 90, 80),
    ("hunter", "弓使い", "luck", 100, 85),
]
for sid, name, param, pw, df in JOB_ROWS:
    add("jobs", staticID=sid, name=name, baseParamName=param, effOfPower=pw, effOfDefence=df)

RANK_NAMES = {
    "fighter": ["見習い戦士", "戦士", "熟練戦士", "剣豪", "剣聖"],
    "knight": ["従騎士", "騎士", "重騎士", "聖騎士", "騎士団長"],
    "priest": ["侍祭", "僧侶", "司祭", "司教", "大司教"],
    "wizard": ["見習い魔導士", "魔導士", "上級魔導士", "賢者", "大賢者"],
    "thief": ["こそ泥", "盗賊", "義賊", "怪盗", "盗賊王"],
    "hunter": ["猟師", "弓使い", "狩人", "弓の名手", "弓聖"],
}
for job in JOBS:
    for i, name in enumerate(RANK_NAMES[job], 1):
        add("ranks", name=name, jobSID=job, rankNum=str(i))

TITLE_PREFIX = {"ESA": "訓練中の", "N": "新米の", "HN": "古参の", "R": "精鋭の", "HR": "勇猛なる",
                "SR": "英雄たる", "SSR": "伝説の", "SH": "罪を背負いし"}
JOB_WORD = {"fighter": "戦士", "knight": "騎士", "priest": "僧侶", "wizard": "魔法使い",
            "thief": "盗賊", "hunter": "弓使い"}
for job in JOBS:
    for rarity in ["ESA"] + RARITIES + ["SH"]:
        add("titles", staticID="title-%s-%s" % (job, rarity),
            name=TITLE_PREFIX[rarity] + JOB_WORD[job], jobSID=job, rarity=rarity)

# ---------------------------------------------------------------- gestures (7 x 7 grid, 0..48)


def cells(*points):
    return [r * 7 + c for r, c in points]


def line(r0, c0, r1, c1):
    n = max(abs(r1 - r0), abs(c1 - c0))
    return [(r0 + (r1 - r0) * i // n, c0 + (c1 - c0) * i // n) for i in range(n + 1)]


GESTURES = [
    ("g_slash_h", "横一文字", line(3, 0, 3, 6)),
    ("g_slash_v", "縦一文字", line(0, 3, 6, 3)),
    ("g_slash_d", "袈裟斬り", line(0, 0, 6, 6)),
    ("g_slash_r", "逆袈裟", line(0, 6, 6, 0)),
    ("g_v", "Vの字", line(1, 0, 5, 3) + line(4, 4, 1, 6)),
    ("g_caret", "山の字", line(5, 0, 1, 3) + line(2, 4, 5, 6)),
    ("g_l", "Lの字", line(0, 1, 6, 1) + line(6, 2, 6, 5)),
    ("g_z", "Zの字", line(1, 1, 1, 5) + line(2, 4, 5, 1) + line(5, 2, 5, 5)),
    ("g_n", "Nの字", line(5, 1, 1, 1) + line(2, 2, 4, 4) + line(5, 5, 1, 5)),
    ("g_square", "四角", line(1, 1, 1, 5) + line(2, 5, 5, 5) + line(5, 4, 5, 1) + line(4, 1, 2, 1)),
    ("g_triangle", "三角", line(5, 0, 1, 3)[:] + line(2, 4, 5, 6) + line(5, 5, 5, 1)),
    ("g_u", "Uの字", line(0, 1, 5, 1) + line(6, 2, 6, 4) + line(5, 5, 0, 5)),
    ("g_arrow", "矢印", line(3, 0, 3, 6) + line(2, 5, 1, 4)),
    ("g_hook", "鉤", line(0, 5, 4, 5) + line(5, 4, 5, 2) + line(4, 1, 3, 1)),
    ("g_w", "Wの字", line(1, 0, 5, 1) + line(4, 2, 2, 3) + line(3, 4, 5, 5) + line(4, 6, 1, 6)),
    ("g_m", "Mの字", line(5, 0, 1, 0) + line(2, 1, 4, 3) + line(3, 4, 1, 6) + line(2, 6, 5, 6)),
    ("g_spiral", "渦", line(3, 3, 3, 4) + line(2, 4, 2, 2) + line(3, 2, 4, 2) + line(4, 3, 4, 5)
     + line(3, 5, 1, 5)),
    ("g_star", "星", line(6, 1, 0, 3) + line(1, 4, 6, 5) + line(5, 5, 2, 0) + line(2, 1, 2, 6)),
]
for sid, name, pts in GESTURES:
    add("gestures", staticID=sid, name=name, pathStr=lst(cells(*pts)))
GESTURE_IDS = [g[0] for g in GESTURES]

# ---------------------------------------------------------------- attacks

NORMAL_ATTACKS = {
    "fighter": [("at_fighter_slash", "斬撃", "attack_slash_se", "zangeki1"),
                ("at_fighter_cleave", "強斬り", "attack_slash_se", "zangeki1")],
    "knight": [("at_knight_thrust", "突き", "attack_thrust_se", "zangeki1"),
               ("at_knight_shield_bash", "盾打ち", "attack_blunt_se", "trap_damage_se")],
    "priest": [("at_priest_mace", "メイス打ち", "attack_blunt_se", "trap_damage_se"),
               ("at_priest_holy", "聖光", "attack_magic_se", "magic_hit_se")],
    "wizard": [("at_wizard_bolt", "魔弾", "attack_magic_se", "magic_hit_se"),
               ("at_wizard_staff", "杖打ち", "attack_blunt_se", "trap_damage_se")],
    "thief": [("at_thief_dagger", "短剣", "attack_slash_se", "zangeki1"),
              ("at_thief_double", "二段斬り", "attack_slash_se", "zangeki1")],
    "hunter": [("at_hunter_arrow", "射撃", "battle_attack_arrow_se", "zangeki1"),
               ("at_hunter_twin_arrow", "二連射", "battle_attack_arrow_se", "zangeki1")],
}
for job in JOBS:
    for sid, name, act, hit in NORMAL_ATTACKS[job]:
        add("attacks", staticID=sid, name=name, description="", soundActClass=act,
            soundSufferedClass=hit, isSp=0, gestureSID="", rarityOfCard="",
            typeOfAction="magicAttack" if job == "wizard" and "bolt" in sid else "attack")

SP_NAMES = {
    "fighter": ["渾身斬り", "旋風斬", "烈風剣", "大地割り", "覇王斬", "天翔剣"],
    "knight": ["シールドチャージ", "聖盾突撃", "鉄壁の構え", "ランスチャージ", "聖騎士の裁き", "グランドクロス"],
    "priest": ["ヒール", "ハイヒール", "祝福の光", "癒しの風", "聖なる祈り", "女神の慈悲"],
    "wizard": ["ファイアボール", "アイスランス", "サンダーボルト", "メテオ", "ブリザード", "インフェルノ"],
    "thief": ["急所突き", "影縫い", "疾風連撃", "暗殺剣", "幻影乱舞", "千本桜"],
    "hunter": ["狙い撃ち", "連続射撃", "火矢", "雷光の矢", "流星群", "天弓"],
}
SP_ATTACK = {}
for j, job in enumerate(JOBS):
    for r, rarity in enumerate(RARITIES):
        sid = "sp_%s_%d" % (job, r + 1)
        SP_ATTACK[(job, rarity)] = sid
        action = {"priest": "heal", "wizard": "magicAttack"}.get(job, "attack")
        add("attacks", staticID=sid, name=SP_NAMES[job][r],
            description="%sの奥義。%s" % (JOB_WORD[job], "味方を回復する。" if job == "priest"
                                         else "敵に大きなダメージを与える。"),
            soundActClass="skill_%s_se" % job, soundSufferedClass="magic_hit_se"
            if job in ("priest", "wizard") else "zangeki1", isSp=1,
            gestureSID=GESTURE_IDS[(j * 3 + r) % len(GESTURE_IDS)], rarityOfCard=rarity,
            typeOfAction=action)

COMBINED = {}
for j, (job, name) in enumerate([("fighter", "突撃陣"), ("knight", "鉄壁陣"), ("priest", "祈りの輪"),
                                 ("wizard", "魔法陣"), ("thief", "包囲陣"), ("hunter", "一斉射撃")]):
    sid = "ca_%s" % job
    COMBINED[job] = sid
    add("combinedattacks", staticID=sid, name=name, description="部隊全員で%sを仕掛ける。" % name,
        soundActClass="skill_%s_se" % job, soundSufferedClass="zangeki1",
        gestureSID=GESTURE_IDS[(j * 2 + 5) % len(GESTURE_IDS)], jobSIDOfCard=job,
        typeOfAction="magicAttack" if job == "wizard" else "attack")

PARTY_NORMAL = {}
for job, name in [("fighter", "突撃"), ("knight", "槍衾"), ("priest", "加護"), ("wizard", "魔法砲撃"),
                  ("thief", "潜入工作"), ("hunter", "弓兵隊射撃")]:
    sid = "pa_%s" % job
    PARTY_NORMAL[job] = sid
    add("partyattacks", staticID=sid, name=name, description="城に向けて%sを行う。" % name,
        motionClass="pa_%s_mc" % job, motionLowClass="pa_%s_low_mc" % job,
        soundActClass="siege_attack_se", soundSufferedClass="siege_hit_se", isSp=0,
        gestureSID="", rarityOfCard="", typeOfAction="attack")
PARTY_SP = {}
for r, (sid, name) in enumerate([("volley_arrows", "一斉火矢"), ("castle_attack_barista", "バリスタ"),
                                 ("catapult", "カタパルト"), ("battering_ram", "破城槌"),
                                 ("trebuchets", "トレビュシェット"), ("dragon_cannon", "竜砲")]):
    PARTY_SP[RARITIES[r]] = sid
    add("partyattacks", staticID=sid, name=name, description="攻城兵器%sで城壁を打ち崩す。" % name,
        motionClass="%s_mc" % sid, motionLowClass="%s_low_mc" % sid,
        soundActClass="siege_weapon_se", soundSufferedClass="siege_hit_se", isSp=1,
        gestureSID=GESTURE_IDS[(r * 3 + 1) % len(GESTURE_IDS)], rarityOfCard=RARITIES[r],
        typeOfAction="attack")

ENEMY_ATTACKS = [
    ("ea_peck", "ついばみ", 0), ("ea_bite", "噛みつき", 0), ("ea_claw", "ひっかき", 0),
    ("ea_slash", "斬りつけ", 0), ("ea_slam", "体当たり", 0), ("ea_club", "棍棒殴り", 0),
    ("ea_magic_fire", "火炎弾", 0), ("ea_magic_water", "水流弾", 0), ("ea_magic_wind", "風刃", 0),
    ("ea_magic_earth", "石礫", 0), ("ea_sp_dive", "急降下", 1), ("ea_sp_poison_fang", "毒牙", 1),
    ("ea_sp_howl", "咆哮", 1), ("ea_sp_heal", "癒しの祈り", 1), ("ea_sp_fire_breath", "火炎の息", 1),
    ("ea_sp_crush", "叩き潰し", 1), ("ea_sp_curse", "呪い", 1), ("ea_sp_tornado", "竜巻", 1),
]
for sid, name, sp in ENEMY_ATTACKS:
    add("attacksofenemy", staticID=sid, name=name, soundActClass="enemy_attack_se",
        soundSufferedClass="trap_damage_se", isSp=sp)

# ---------------------------------------------------------------- item kinds and item sets

# (staticID, name, num, effect, rank, price, usable, scenes, function, arg1, description)
BATTLE_SCENES = "battle,city-battle,siege,quest"
ITEM_KINDS = [
    ("credit", "魔石", 92, "etc", 0, 0, True, "map,quest", "", "", "スタミナを全回復できる貴重な石。"),
    ("crystal", "水晶片", 150, "etc", 0, 0, False, "", "", "", "傭兵との契約に使う水晶のかけら。"),
    ("potion", "食料", 93, "potion", 1, 30, True, BATTLE_SCENES, "", "", "部隊のHPを全回復する。"),
    ("half_potion", "携帯食", 94, "potion", 1, 15, True, BATTLE_SCENES, "", "", "部隊のHPを半分回復する。"),
    ("sp_potion", "SPポーション", 95, "potion", 2, 50, True, "battle,city-battle,siege", "", "",
     "先頭の兵士のSPを満タンにする。"),
    ("half_sp_potion", "SPポーション(小)", 96, "potion", 1, 25, True, "battle,city-battle,siege", "", "",
     "先頭の兵士のSPを半分回復する。"),
    ("half_nostrum", "秘薬(小)", 97, "potion", 3, 80, True, "battle,city-battle", "", "",
     "全員のSPを半分回復する。"),
    ("nostrum", "秘薬", 98, "potion", 4, 160, True, "battle,city-battle", "", "", "全員のSPを満タンにする。"),
    ("elixir", "エリクサー", 99, "potion", 6, 400, True, "battle,city-battle", "", "",
     "HPと全員のSPを全回復する。"),
    ("half_elixir", "エリクサー(小)", 100, "potion", 5, 200, True, "battle,city-battle", "", "",
     "HPと全員のSPを半分回復する。"),
    ("incense_intelligence", "知恵のお香", 103, "status", 2, 60, True, "quest", "doDrug", "intelligence",
     "しばらくの間、部隊の知力が上がる。"),
    ("incense_piety", "祈りのお香", 104, "status", 2, 60, True, "quest", "doDrug", "piety",
     "しばらくの間、部隊の信仰が上がる。"),
    ("incense_agility", "疾風のお香", 105, "status", 2, 60, True, "quest", "doDrug", "agility",
     "しばらくの間、部隊の素早さが上がる。"),
    ("incense_luck", "幸運のお香", 106, "status", 3, 80, True, "quest", "doDrug", "luck",
     "しばらくの間、部隊の運が上がる。"),
    ("incense_hp", "活力のお香", 143, "status", 3, 80, True, "quest", "doDrug", "hp",
     "しばらくの間、部隊の最大HPが上がる。"),
    ("antidote", "毒消し草", 107, "potion", 1, 20, True, "battle,city-battle,quest", "", "",
     "部隊の毒を治す。"),
    ("paralysis_cure", "痺れ消し", 108, "potion", 2, 30, True, "battle,city-battle", "", "",
     "全員の麻痺を治す。"),
    ("smoke_ball", "煙玉", 109, "etc", 2, 40, True, "battle", "", "", "戦闘から逃げ出す。"),
    ("small_stone", "小石", 112, "attack", 1, 5, True, "battle,city-battle", "", "", "敵に投げつける小石。"),
    ("boomerang", "ブーメラン", 113, "attack", 1, 20, True, "battle,city-battle", "", "", "敵に投げつける。"),
    ("throwing_knife", "投げナイフ", 114, "attack", 2, 30, True, "battle,city-battle", "", "",
     "敵に投げつける短剣。"),
    ("cakram", "チャクラム", 115, "attack", 2, 40, True, "battle,city-battle", "", "", "円形の投擲武器。"),
    ("iron_ball", "鉄球", 116, "attack", 3, 60, True, "battle,city-battle", "", "", "重い鉄の球。"),
    ("tomahawk", "トマホーク", 135, "attack", 3, 55, True, "battle,city-battle", "", "", "投げ斧。"),
    ("iron_javelin", "鉄の投げ槍", 136, "attack", 4, 90, True, "battle,city-battle", "", "",
     "鉄製の投げ槍。"),
    ("molotov_cocktail", "火炎瓶", 141, "attack", 3, 70, True, "battle,city-battle", "", "",
     "敵全体を炎で包む。"),
    ("wood_javelin", "木の投げ槍", 145, "attack", 2, 45, True, "battle,city-battle", "", "",
     "木製の投げ槍。"),
    ("shuriken", "手裏剣", 146, "attack", 4, 80, True, "battle,city-battle", "", "", "東方の投擲武器。"),
    ("poison_arrow", "毒矢", 160, "attack", 3, 50, True, "battle,city-battle", "", "", "敵を毒に冒す矢。"),
    ("poison_knife", "毒ナイフ", 161, "attack", 4, 60, True, "battle,city-battle", "", "",
     "毒を塗った短剣。"),
    ("bs_rise_of_book", "戦技の書", 118, "etc", 5, 300, True, "detail_item,quest", "growUp", "bs",
     "兵士のスキルレベルを上げる。"),
    ("ss_rise_of_book", "攻城の書", 119, "etc", 5, 300, True, "detail_item,quest", "growUp", "ss",
     "兵士の攻城スキルレベルを上げる。"),
    ("agility_rise_of_book", "疾風の書", 120, "etc", 4, 200, True, "detail_item,quest", "growUp",
     "agility", "兵士の素早さを1上げる。"),
    ("intelligence_rise_of_book", "叡智の書", 121, "etc", 4, 200, True, "detail_item,quest", "growUp",
     "intelligence", "兵士の知力を1上げる。"),
    ("luck_rise_of_book", "幸運の書", 122, "etc", 4, 200, True, "detail_item,quest", "growUp", "luck",
     "兵士の運を1上げる。"),
    ("piety_rise_of_book", "信仰の書", 123, "etc", 4, 200, True, "detail_item,quest", "growUp", "piety",
     "兵士の信仰を1上げる。"),
    ("strength_rise_of_book", "剛力の書", 124, "etc", 4, 200, True, "detail_item,quest", "growUp",
     "strength", "兵士の力を1上げる。"),
    ("vitality_rise_of_book", "頑強の書", 125, "etc", 4, 200, True, "detail_item,quest", "growUp",
     "vitality", "兵士の体力を1上げる。"),
    ("doll", "身代わり人形", 126, "etc", 3, 100, True, "quest", "", "", "何が起こるかわからない不思議な人形。"),
    ("wood_whistle", "木の笛", 90, "etc", 1, 30, True, "quest", "callPartner", "",
     "他の冒険者を1戦だけ呼び寄せる。"),
    ("iron_whistle", "鉄の笛", 91, "etc", 2, 60, True, "quest", "callPartner", "",
     "友人を1戦だけ呼び寄せる。"),
    ("reinforcements_whistle", "援軍の角笛", 158, "etc", 4, 150, True, "quest", "callPartner", "",
     "友人をクエストの間ずっと呼び寄せる。"),
    ("trap_box", "罠箱", 130, "defence", 2, 50, True, "map", "", "", "他の冒険者を狙う罠。ダンジョンに仕掛ける。"),
    ("monster_trap", "魔物の罠", 131, "defence", 1, 40, True, "map", "", "",
     "魔物を捕らえる罠。街道とダンジョンに仕掛ける。"),
    ("variant_meat", "魔物の肉", 132, "etc", 1, 10, False, "", "", "", "罠にかかった魔物から取れる肉。"),
    ("iron_shield", "鉄の盾", 133, "defence", 3, 120, False, "", "", "", "ギルドで取引される鉄の盾。"),
]
ITEM_KIND_IDS = [k[0] for k in ITEM_KINDS]
for order, (sid, name, num, effect, rank, price, usable, scenes, func, arg1, desc) in \
        enumerate(ITEM_KINDS, 1):
    jobs = "thief,hunter" if sid in ("throwing_knife", "shuriken", "poison_knife") else ""
    add("itemtypes", staticID=sid, name=name, num=num, orderNumber=order, effect=effect,
        rankWhereThisAppear=rank, probsOfGettingStr="", price=price,
        howToGet="宝箱・ギルド" if price else "", isAvailableForUse="true" if usable else "false",
        jobSIDsWhoCanUseThisStr=jobs, availableScenesStr=scenes, description=desc,
        functionToEffect=func, argument1=arg1, argument2="",
        iconImageSID=img("item_%s_icon.png" % sid, name + "のアイコン", updated=LOOKS_UPDATED),
        detailImageSID=img("item_%s_detail.png" % sid, name + "の詳細画像", updated=LOOKS_UPDATED))

ITEM_SETS = {}
for sid, name, *_ in ITEM_KINDS:
    if sid == "credit":
        quantities = [1, 5]
    elif sid == "crystal":
        quantities = [10, 50, 100]
    elif sid in ("potion", "half_potion", "sp_potion", "antidote", "small_stone"):
        quantities = [1, 3, 5]
    else:
        quantities = [1, 3]
    for q in quantities:
        iid = "%s-%d" % (sid, q)
        ITEM_SETS[(sid, q)] = iid
        # The set's name is the kind's: the reward texts add the count themselves.
        add("items", staticID=iid, name=name,
            itemTypeSID=sid, quantity=q, mcStr="item_%s_mc" % sid)


def item(kind, q=1):
    return ITEM_SETS[(kind, q)]


# ---------------------------------------------------------------- growth tables

GROUP_MULT = {"ESA": 0.5, "ESA2": 0.7, "N": 1.0, "HN": 1.2, "R": 1.5, "HR": 1.8, "SR": 2.2,
              "SSR": 2.6, "SH": 0.8}
CARD_MAX_LEVEL = 100
exp_of = {}
for key in schema.GROUP_KEYS:
    for gt in schema.GROWTH_TYPES:
        seq = []
        for level in range(1, CARD_MAX_LEVEL + 1):
            base = 10 + 4 * level + 0.3 * level * level
            if gt == "FastSlow":
                base *= 0.6 + 0.8 * level / CARD_MAX_LEVEL
            elif gt == "SlowFast":
                base *= 1.4 - 0.8 * level / CARD_MAX_LEVEL
            seq.append(max(1, int(round(base * GROUP_MULT[key]))))
        exp_of[(key, gt)] = seq
for i, level in enumerate(range(1, CARD_MAX_LEVEL + 1)):
    row = {"level": level}
    for key in schema.GROUP_KEYS:
        for gt in schema.GROWTH_TYPES:
            row["expOf%s%s" % (gt, key)] = exp_of[(key, gt)][i]
            row["expTotalOf%s%s" % (gt, key)] = sum(exp_of[(key, gt)][:i + 1])
    add("growth", **row)

USER_MAX_LEVEL = 99
total = 0
for level in range(1, USER_MAX_LEVEL + 1):
    diff = 20 + 10 * level + 2 * level * level
    if level == USER_MAX_LEVEL:
        diff = 999999999 - total
    total += diff
    add("growthofuser", level=level, expDiffNeededForNext=diff, expTotalNeededForNext=total,
        capacityOfCost=30 + 2 * (level - 1), staminaMax=20 + (level - 1),
        friendListMax=10 + level // 2)

# ---------------------------------------------------------------- cards

GIVEN_NAMES = (
    "アラン ベルク カイル ダリオ エミル フラン ギルス ハンス イリア ジーク ケイン ルーク マルコ ニコ オルガ "
    "ピエル クルト リオン セナ トマス ウルス ヴィクト ヴェルナ ユーリ ザック アンナ ボリス シエラ ディアナ "
    "エルザ フィオナ グレン ヘレナ イーサン ジュリア カミラ レオナ ミーナ ノエル オスカー パウラ クララ "
    "ロラン ソフィア テオ ウーノ ヴァン ウォルフ クセル ヤン ゼノ アルド ベアト シド ダン エド ファルコ "
    "ゴードン ヒュー イヴァン ジェイド カール ライザ モーガン ナタリア オットー ペトラ ラウル サラ "
    "トリス ヴィオラ ワルド ユナ ゼルダ アベル ブラム セシル ドロテア エリク フェリクス ガイウス ハロルド "
    "イネス ヨハン キリエ ルシア マティアス ネロ オリヴィア ポール ロザリー ステラ ティナ ウィル "
    "ヴォルフ ヤスミン ゼフィル アルマ バルド カスパー デボラ エレン フリッツ ギーナ ホルスト イオ "
    "ジル クロエ ランス メリル ナディア オーウェン").split()
JOB_NOUNS = {"fighter": ["剣士", "戦士", "斧兵", "槍兵"], "knight": ["騎士", "盾兵", "重装兵"],
             "priest": ["僧侶", "修道女", "神官"], "wizard": ["魔術師", "呪術師", "魔導士"],
             "thief": ["盗賊", "密偵", "短剣使い"], "hunter": ["弓兵", "狩人", "弩兵"]}
ELEMENT_WORD = {"fire": "炎", "water": "水", "earth": "大地", "wind": "風", "light": "光",
                "dark": "闇", "none": "無"}
RARITY_STATS = {"ESA": (150, 20, 60), "N": (300, 30, 150), "HN": (380, 35, 180),
                "R": (480, 40, 220), "HR": (600, 50, 260), "SR": (760, 60, 320),
                "SSR": (950, 70, 400), "SH": (350, 40, 200)}
RARITY_COST = {"ESA": 1, "N": 3, "HN": 4, "R": 6, "HR": 8, "SR": 12, "SSR": 16, "SH": 2}
RARITY_EXP = {"ESA": 100, "N": 10, "HN": 15, "R": 25, "HR": 40, "SR": 60, "SSR": 80, "SH": 20}
RARITY_PRICE = {"ESA": 5, "N": 10, "HN": 15, "R": 30, "HR": 50, "SR": 100, "SSR": 200, "SH": 40}
ICON_LABEL = {"ESA": "card", "N": "card", "HN": "card", "R": "card-st", "HR": "card-st",
              "SR": "card-great", "SSR": "card-master", "SH": "card_sh"}
JOB_STAT = {"fighter": "strength", "knight": "vitality", "priest": "piety",
            "wizard": "intelligence", "thief": "agility", "hunter": "luck"}
STATS = ["agility", "strength", "vitality", "intelligence", "luck", "piety"]

CARDS = {}  # staticID -> row


def race_rarity(n):
    if n == 37:
        return "HR"
    if n == 38:
        return "SR"
    for limit, rarity in ((34, "N"), (58, "HN"), (78, "R"), (94, "HR"), (104, "SR")):
        if n <= limit:
            return rarity
    return "SSR"


# Races that have a second rank, reached by promotion.
RANK2_RACES = {n for n in range(5, 111, 5)} | {8, 26, 71, 96, 100, 105, 107, 109, 110}
RANK2_RACES.discard(35)
FIXED_RACES = {
    7: ("priest", "僧侶マリエル", "light"), 8: ("wizard", "魔術師ロッド", "fire"),
    9: ("thief", "盗賊ジャック", "wind"), 12: ("hunter", "弓兵ミーナ", "earth"),
    26: ("fighter", "剣士レオン", "fire"), 35: ("thief", "盗賊オートラン", "dark"),
    37: ("knight", "騎士ラディオス", "light"), 38: ("knight", "聖騎士ラディオス", "light"),
}


ELEMENT_COLOUR = {"fire": (200, 80, 60), "water": (70, 120, 210), "earth": (160, 120, 70),
                  "wind": (90, 180, 100), "light": (225, 205, 120), "dark": (110, 80, 150)}


# The first card a new player can promote: Rod, the fire wizard of the
# starting team, whose first rank ends at level 10; four fire trainees fed
# to him reach it, and his recipe asks for one more (the strategy meeting's
# task brings the five), so that his promotion costs what the first area's
# enemies pay.
FIRST_PROMOTION = "card0008-1"


def card_row(sid, name, rarity, job, attribute, rank, ranks_of_race, growth, description,
             supporter=0, stat_seed=0):
    hp, smin, smax = RARITY_STATS[rarity]
    max_rank_level = 10 * rank if rarity == "ESA" or sid == FIRST_PROMOTION else 20 * rank
    race_level = 10 * ranks_of_race if rarity == "ESA" else 20 * ranks_of_race
    r = random.Random(stat_seed)
    stats = {}
    for s in STATS:
        boost = 1.4 if s == JOB_STAT[job] else (1.15 if s in ("strength", "vitality") else 1.0)
        lo = int(smin * boost * r.uniform(0.85, 1.15))
        hi = int(smax * boost * r.uniform(0.85, 1.15)) + 10 * (rank - 1)
        stats[s + "Min"], stats[s + "Max"] = lo, max(hi, lo)
    sp = SP_ATTACK[(job, rarity if rarity in RARITIES else "N")]
    party_sp = PARTY_SP[rarity if rarity in RARITIES else "N"]
    # A trainee wears its element's colour.
    colour = ELEMENT_COLOUR[attribute] if rarity == "ESA" else colour_of(sid)
    row = dict(staticID=sid, name=name,
               imageSID=img(sid + ".png", name + "の画像", colour=colour, updated=LOOKS_UPDATED),
               imageDetailSID=img(sid + "_l.png", name + "の全身画像", colour=colour, updated=LOOKS_UPDATED),
               frameLabelOfIcon=ICON_LABEL[rarity], description=description,
               attribute=attribute, growthType=growth, rarity=rarity, jobSID=job,
               baseExpToGive=RARITY_EXP[rarity] * (3 if rarity == "ESA" and rank == 2 else 1),
               effOfPrice=RARITY_PRICE[rarity], cost=RARITY_COST[rarity],
               maxLevelOfThisRank=max_rank_level, maxLevelOfThisRace=race_level,
               atTime=1000 + 50 * (["ESA", "SH"] + RARITIES).index(rarity),
               attackSID=NORMAL_ATTACKS[job][0 if rank == 1 else 1][0], attackSpSID=sp,
               combinedAttackSID=COMBINED[job] if rarity not in ("ESA", "SH") else "",
               skillLevelMax=10, motionClassOfGuard={"knight": "guard_shield",
                                                     "priest": "guard_staff"}.get(job, ""),
               partyAttackSID=PARTY_NORMAL[job], partyAttackSpSID=party_sp,
               partySkillLevelMax=10, rankNum=rank, indexOnSupporters=supporter,
               hpMin=hp + 40 * (rank - 1), **stats)
    add("cards", **row)
    CARDS[sid] = row


name_pool = list(GIVEN_NAMES)
rnd.shuffle(name_pool)
for n in range(1, 111):
    race = "card%04d" % n
    rarity = race_rarity(n)
    if n in FIXED_RACES:
        job, name, attribute = FIXED_RACES[n]
    else:
        job = JOBS[(n * 7) % 6]
        attribute = ELEMENTS[(n * 5) % 6]
        name = rnd.choice(JOB_NOUNS[job]) + name_pool[n % len(name_pool)]
    ranks = 2 if n in RANK2_RACES else 1
    growth = schema.GROWTH_TYPES[n % 3]
    for rank in range(1, ranks + 1):
        desc = "%s属性の%s。%s" % (ELEMENT_WORD[attribute], JOB_WORD[job],
                                  "数々の戦いを経て一回り成長した。" if rank == 2 else
                                  "部隊の一員として戦場を駆ける。")
        supporter = 1 if n in (37, 38) else 0
        card_row("%s-%d" % (race, rank), name, rarity, job, attribute, rank, ranks, growth, desc,
                 supporter, stat_seed=n * 10 + rank)
CARDS["card0037-1"]["description"] = "主人公を支える若き騎士。仲間思いで正義感が強い。"
CARDS["card0038-1"]["description"] = "ゲイトヘルの試練を越え、聖騎士となったラディオス。"

ESA_JOBS = {"fire": "fighter", "water": "priest", "earth": "knight", "wind": "thief",
            "light": "hunter", "dark": "wizard"}
for e in ELEMENTS:
    for rank in (1, 2):
        name = "%sの%s訓練兵" % (ELEMENT_WORD[e], "上級" if rank == 2 else "")
        card_row("esa-%s-%d" % (e, rank), name, "ESA", ESA_JOBS[e], e, rank, 2, "Regular",
                 "強化合成の素材になる訓練兵。同じ属性の兵士に合成すると効果が高い。",
                 stat_seed=ELEMENTS.index(e) * 10 + rank)

SINNERS = [("罪人ガロ", "fighter", "dark"), ("罪人リズ", "thief", "wind"),
           ("罪人ボルド", "knight", "earth"), ("罪人エマ", "wizard", "fire")]
for i, (name, job, attribute) in enumerate(SINNERS, 1):
    card_row("sh%04d-1" % i, name, "SH", job, attribute, 1, 1, "SlowFast",
             "罪を償うため戦場に送られた者。", stat_seed=900 + i)

for sid, row in list(CARDS.items()):
    race, rank = sid.rsplit("-", 1)
    nxt = "%s-%d" % (race, int(rank) + 1)
    if nxt in CARDS:
        if row["rarity"] == "ESA":
            slots = [sid, sid]
        else:
            esa = "esa-%s-1" % (row["attribute"] if row["attribute"] in ELEMENTS else "light")
            slots = [esa] if sid == FIRST_PROMOTION else [sid, esa, esa]
        cells_ = {"cardSID%dToEvolve" % (i + 1): s for i, s in enumerate(slots)}
        add("cardrels", staticID=sid, nextCardSID=nxt, **cells_)


def cards_of(rarity, races=None, rank=1):
    out = []
    for sid, row in CARDS.items():
        if row["rarity"] != rarity or row["rankNum"] != rank or row["indexOnSupporters"]:
            continue
        if races is not None and int(sid[4:8]) not in races:
            continue
        out.append(sid)
    return out


ESA1 = ["esa-%s-1" % e for e in ELEMENTS]
ESA2 = ["esa-%s-2" % e for e in ELEMENTS]
SH = [s for s in CARDS if s.startswith("sh")]

# Cards that chapter 2 introduces (its area gacha draws them).
CH2_RACES = set(range(25, 35)) | set(range(50, 59)) | set(range(70, 79)) | set(range(90, 95)) \
    | set(range(100, 105)) | {110}

# ---------------------------------------------------------------- draw tables


def lot(sid, name, weights, groups):
    cells_ = {}
    for g in schema.LOT_GROUPS:
        cells_["ratioOf" + g] = weights.get(g, 0)
        cells_["cardSIDsOf" + g] = lst(groups.get(g, []))
    add("lots", staticID=sid, name=name, **cells_)
    return sid


def regular_groups(races=None):
    groups = {r: cards_of(r, races) for r in RARITIES}
    groups.update(ESA1=ESA1, ESA2=ESA2, SH=SH)
    return groups


lot("gacha-free", "通常契約", {"ESA1": 15, "N": 55, "HN": 25, "R": 5}, regular_groups())
lot("gacha-premium", "特殊契約", {"R": 60, "HR": 27, "SR": 10, "SSR": 3}, regular_groups())
lot("gacha-area2", "ビアンテ地方契約", {"N": 40, "HN": 35, "R": 18, "HR": 5, "SR": 2},
    regular_groups(CH2_RACES))
lot("gacha-tutorial", "はじめての契約", {"R": 70, "HR": 30},
    {"R": cards_of("R")[:6], "HR": [c for c in cards_of("HR") if c != "card0037-1"][:4]})
lot("lot-esa", "訓練兵の補充", {"ESA1": 80, "ESA2": 20}, {"ESA1": ESA1, "ESA2": ESA2})
lot("lot-sinner", "罪人の引き渡し", {"SH": 100}, {"SH": SH})
lot("lot-task-reward", "任務の報酬", {"HN": 50, "R": 40, "HR": 10}, regular_groups())
# The strategy meeting's task: the fire trainees of the first promotion
# (FIRST_PROMOTION), four to feed and one for the recipe.
lot("lot-task-trainees", "新兵の配属", {"ESA1": 100}, {"ESA1": ["esa-fire-1"]})
TASK_LOTS = {"task-3-1": ("lot-task-reward", 1), "task-3-4": ("lot-task-reward", 1),
             "task-1-5": ("lot-task-trainees", 5)}

# ---------------------------------------------------------------- areas, places, routes

AREAS = [
    ("A1", "ダズィー平原", 1, "bgm_area_duzi", [
        ("city", "ダズィー村", "旅の始まりの小さな村。穏やかな風が吹く。"),
        ("road", "ダズィー街道", "村と町を結ぶ街道。カラスの群れが出没する。"),
        ("dungeon", "古井戸の洞窟", "枯れた古井戸の底に広がる洞窟。ゴブリンが巣食っている。"),
        ("road", "西の丘陵道", "なだらかな丘が続く道。見通しが良いが魔物も多い。"),
        ("city", "ボドイット", "ボドイット砦を抱える交易の町。"),
        ("port", "ブスタ港", "ブスタ砦に守られた小さな港町。"),
    ]),
    ("A2", "マルタ高原", 2, "bgm_area_maruta", [
        ("road", "マルタ山道", "高原へと登る険しい山道。"),
        ("dungeon", "風鳴りの洞窟", "風の音が絶えず響く洞窟。"),
        ("road", "高原の古道", "古い石畳が残る高原の道。"),
        ("dungeon", "旧マルタ坑道", "廃棄された鉱山の坑道。毒グモが潜む。"),
        ("city", "マルタ", "マルタ砦がそびえる高原の城塞都市。"),
    ]),
    ("A3", "ゲイトヘル渓谷", 3, "bgm_area_gatehell", [
        ("road", "渓谷の吊り橋道", "深い谷に架かる吊り橋を渡る道。"),
        ("city", "ゲイトヘル宿場", "渓谷の入口にある宿場町。"),
        ("city", "ゲイトヘル関所町", "大門を守る兵士たちの町。"),
        ("dungeon", "ゲイトヘル大門", "死者が眠ると言われる巨大な門の奥。"),
        ("port", "ルーベ港", "渓谷を流れる大河の港町。"),
        ("road", "谷底の街道", "谷底を縫うように続く薄暗い街道。"),
    ]),
    ("A4", "ルーメ森林", 4, "bgm_area_lume", [
        ("road", "霧の森道", "一年中霧に包まれた森の道。"),
        ("dungeon", "ルーメの迷い洞", "入った者が迷うという洞窟。"),
        ("city", "ルーメ村", "森の民が暮らす静かな村。"),
        ("road", "古木の小径", "巨大な古木の間を抜ける小道。"),
        ("dungeon", "精霊の祠", "森の精霊を祀る古い祠。"),
    ]),
    ("A5", "ランカス地方", 5, "bgm_area_rancasu", [
        ("road", "ランカス街道", "闘技場の町へ続く賑やかな街道。"),
        ("dungeon", "砂岩の地下墓地", "砂岩をくり抜いて造られた地下墓地。"),
        ("city", "ピエルトルカ", "ランカス地方最大の都市。"),
        ("colosseo", "ランカス闘技場", "腕自慢が集う闘技場。日替わりの挑戦が待つ。"),
    ]),
    ("A6", "ビアンテ湖畔", 6, "bgm_area_biante", [
        ("city", "ビアンテ", "湖のほとりに広がる美しい都。"),
        ("road", "湖畔の道", "湖に沿って続く道。水辺の魔物に注意。"),
        ("dungeon", "水没した遺跡", "湖に沈んだ古代の遺跡。"),
        ("city", "ナナロ門前町", "ナナロ神殿へ向かう巡礼者の町。"),
        ("road", "神殿への参道", "神殿へと続く長い石段の参道。"),
        ("dungeon", "ナナロ神殿", "古の神を祀る神殿。最奥に強大な守護者がいる。"),
    ]),
]
AREA_CHAPTER = {"A1": 1, "A2": 1, "A3": 1, "A4": 1, "A5": 1, "A6": 2}
PLACES = {}  # staticID -> dict(area, type, name, num)
for aid, aname, index, bgm, places in AREAS:
    ch = AREA_CHAPTER[aid]
    add("areas", staticID=aid, name=aname, index=index,
        imageSID=img("map_%s.png" % aid, aname + "の地図", ch),
        imageSIDsOfInitialMovieStr=lst(img("movie_%s_%d.png" % (aid, i), "%sの紹介画像%d" % (aname, i), ch)
                                       for i in (1, 2, 3)),
        movieSoundClass="area_open_se", mainBgmClass=bgm)
    for num, (ptype, pname, desc) in enumerate(places):
        pid = "%s_P%d" % (aid, num + 1)
        PLACES[pid] = dict(area=aid, type=ptype, name=pname, num=num, desc=desc, chapter=ch,
                           level=(index - 1) * 8 + num + 1)
TOWNS = [p for p, v in PLACES.items() if v["type"] in ("city", "port")]
QUESTS = [p for p, v in PLACES.items() if v["type"] in ("road", "dungeon", "colosseo")]


def area_places(aid):
    return [p for p, v in PLACES.items() if v["area"] == aid]


ROUTES = []  # (rid, area, places, prevArea, nextArea)
area_ids = [a[0] for a in AREAS]
for ai, aid in enumerate(area_ids):
    ps = area_places(aid)
    chunks, i = [], 0
    while i < len(ps) - 1:
        chunks.append(ps[i:i + 3])
        i += 2
    for ri, chunk in enumerate(chunks):
        prev_area = area_ids[ai - 1] if ri == 0 and ai > 0 else ""
        next_area = area_ids[ai + 1] if ri == len(chunks) - 1 and ai + 1 < len(area_ids) else ""
        ROUTES.append(("%s_R%d" % (aid, ri + 1), aid, ri, chunk, prev_area, next_area))
ROUTE_NAMES = ["%s〜%s" % (PLACES[r[3][0]]["name"], PLACES[r[3][-1]]["name"]) for r in ROUTES]
for (rid, aid, num, chunk, prev_area, next_area), name in zip(ROUTES, ROUTE_NAMES):
    add("routes", staticID=rid, name=name, areaSID=aid, numInArea=num, prevAreaSID=prev_area,
        nextAreaSID=next_area, placeSIDsToTraceStr=lst(chunk))
for i, (rid, aid, num, chunk, prev_area, next_area) in enumerate(ROUTES):
    if next_area:
        nxt = next(r for r in ROUTES if r[1] == next_area and r[2] == 0)
        add("routerels", routeSID=rid, prevRouteSID="", nextRouteSID=nxt[0])
        add("routerels", routeSID=nxt[0], prevRouteSID=rid, nextRouteSID="")

# ---------------------------------------------------------------- enemies

FAMILIES = [
    # id, name, element, style, kind, poison, paralysis, attack, special, forward
    ("blackRaven", "ブラックレイヴン", "wind", "fly", "beast", "none", "none", "ea_peck", "ea_sp_dive", 0),
    ("slime", "スライム", "water", "normal", "slime", "none", "none", "ea_slam", "ea_sp_crush", 1),
    ("giantRat", "大ネズミ", "earth", "speedstar", "beast", "normal", "none", "ea_bite",
     "ea_sp_poison_fang", 1),
    ("goblin", "ゴブリン", "earth", "thief", "humanoid", "none", "none", "ea_club", "ea_sp_crush", 1),
    ("wildWolf", "ワイルドウルフ", "wind", "hunter", "beast", "none", "none", "ea_bite", "ea_sp_howl", 1),
    ("kobold", "コボルド", "earth", "fighter", "humanoid", "none", "none", "ea_slash", "ea_sp_crush", 1),
    ("giantBat", "大コウモリ", "dark", "fly", "beast", "none", "normal", "ea_bite", "ea_sp_dive", 0),
    ("poisonSpider", "毒グモ", "earth", "speedstar", "insect", "strong", "none", "ea_bite",
     "ea_sp_poison_fang", 1),
    ("skeleton", "スケルトン", "dark", "knight", "undead", "none", "none", "ea_slash", "ea_sp_curse", 1),
    ("zombie", "ゾンビ", "dark", "normal", "undead", "normal", "none", "ea_claw", "ea_sp_curse", 1),
    ("fireSpirit", "火の精霊", "fire", "wizard", "element", "none", "none", "ea_magic_fire",
     "ea_sp_fire_breath", 0),
    ("waterSpirit", "水の精霊", "water", "priest", "element", "none", "none", "ea_magic_water",
     "ea_sp_heal", 0),
    ("windSpirit", "風の精霊", "wind", "wizard", "element", "none", "normal", "ea_magic_wind",
     "ea_sp_tornado", 0),
    ("earthSpirit", "土の精霊", "earth", "priest", "element", "none", "none", "ea_magic_earth",
     "ea_sp_heal", 0),
    ("orc", "オーク", "fire", "fighter", "humanoid", "none", "none", "ea_club", "ea_sp_crush", 1),
    ("lizardman", "リザードマン", "water", "knight", "humanoid", "none", "none", "ea_slash",
     "ea_sp_howl", 1),
    ("harpy", "ハーピー", "wind", "fly", "humanoid", "none", "normal", "ea_claw", "ea_sp_tornado", 0),
    ("bandit", "山賊", "none", "thief", "human", "none", "none", "ea_slash", "ea_sp_crush", 1),
    ("golem", "ゴーレム", "earth", "knight", "construct", "none", "none", "ea_slam", "ea_sp_crush", 1),
    ("troll", "トロール", "earth", "fighter", "giant", "none", "none", "ea_club", "ea_sp_howl", 1),
    ("minotaur", "ミノタウロス", "fire", "fighter", "giant", "none", "none", "ea_slam", "ea_sp_crush", 1),
    ("wyvern", "ワイバーン", "wind", "fly", "dragon", "strong", "none", "ea_bite", "ea_sp_fire_breath", 0),
    ("deathKnight", "死霊騎士", "dark", "knight", "undead", "none", "strong", "ea_slash", "ea_sp_curse", 1),
    ("chimera", "キマイラ", "fire", "fighter", "beast", "deadly", "normal", "ea_claw",
     "ea_sp_fire_breath", 1),
]
LV_PREFIX = {1: "", 2: "凶暴な", 3: "歴戦の"}
ENEMIES = {}  # id -> dict(level, area_index)
# The varieties the game knows (the bestiary's labels, the poison table) for
# each kind of enemy.
VARIETY_OF_KIND = {"beast": "animal", "slime": "etc", "humanoid": "human", "insect": "insect",
                   "undead": "undead", "element": "element", "human": "human", "construct": "etc",
                   "giant": "human", "dragon": "etc"}
BIRDS = {"blackRaven", "harpy"}
# The colour of a family that has one of its own (a black raven, a blue
# slime); the others take one from their name.
FAMILY_COLOUR = {"blackRaven": (60, 60, 80), "slime": (70, 130, 210), "giantRat": (140, 110, 90),
                 "goblin": (100, 150, 70), "wildWolf": (150, 150, 160), "skeleton": (220, 215, 200),
                 "zombie": (110, 140, 100), "fireSpirit": (230, 110, 50), "waterSpirit": (80, 150, 230),
                 "windSpirit": (120, 210, 150), "earthSpirit": (170, 130, 80)}
for fi, (fid, fname, elem, style, kind, poison, paral, atk, sp, fwd) in enumerate(FAMILIES):
    home = fi // 4  # area position 0..5
    variety = "bird" if fid in BIRDS else VARIETY_OF_KIND[kind]
    for lv in (1, 2, 3):
        eid = "%sLv%d" % (fid, lv)
        level = home * 6 + (lv - 1) * 4 + 1 + fi % 4
        areas = area_ids[home:home + lv]
        big = kind in ("giant", "dragon", "construct")
        name = LV_PREFIX[lv] + fname
        add("enemies", staticID=eid, name=name, areaSIDsStr=lst(areas),
            imageSID=img("enemy_%s.png" % eid, name + "の画像", AREA_CHAPTER[areas[0]],
                         colour=FAMILY_COLOUR.get(fid, colour_of(eid)), updated=LOOKS_UPDATED),
            imageDetailSID=img("enemy_%s_l.png" % eid, name + "の全身画像", AREA_CHAPTER[areas[0]],
                               colour=FAMILY_COLOUR.get(fid, colour_of(eid)), updated=ENEMY_ART_UPDATED),
            expToGet=5 + 3 * level, isForwardPositionBool=fwd, attribute=elem, job=style,
            hp=int((80 + 25 * level) * (1.6 if big else 1)), attackOfEnemySID=atk,
            attackSpOfEnemySID=sp, winSe="monster_win_se" if lv == 3 else "",
            power=10 + 3 * level, powerSp=int((10 + 3 * level) * 1.5), defence=5 + 2 * level,
            agility=10 + 2 * level + (20 if style in ("fly", "speedstar") else 0),
            piety=5 + level, luck=5 + level, level=level, variety=variety,
            moneyToGet=10 + 5 * level, poison=poison, paralysis=paral,
            description="%s。%sに棲む%s。" % (name, "・".join(a[1] for a in AREAS if a[0] in areas),
                                             {"beast": "獣", "slime": "不定形の魔物", "humanoid": "亜人",
                                              "insect": "毒虫", "undead": "不死の魔物",
                                              "element": "精霊", "human": "ならず者", "construct": "魔法生物",
                                              "giant": "巨人族", "dragon": "竜族"}[kind]))
        ENEMIES[eid] = dict(level=level, home=home, family=fi)


def enemies_near(ai, lv):
    return ["%sLv%d" % (FAMILIES[f][0], lv) for f in range(ai * 4, ai * 4 + 4)]


# ---------------------------------------------------------------- drop tables and parties

def fortune(sid, name, items, ratios, card=0, lot_sid="", trials=1, exp=0, maxlv=30, eff99=40):
    assert len(items) == len(ratios) and card + sum(ratios) <= 100, sid
    add("fortunes", staticID=sid, name=name, itemSIDsToGetStr=lst(items),
        ratiosOfItemsToDropStr=lst(ratios), probToDropCard=card, lotSIDToPickCard=lot_sid,
        numberOfTrialsToLot=trials if card else 0, expInitial=exp, maxUserLevelOfMaxEff=maxlv,
        eff99=eff99)
    return sid


fortune("fortune-default", "基本の戦利品", [item("potion"), item("half_potion")], [10, 10])
for ai, aid in enumerate(area_ids):
    races = set(range(1 + ai * 18, 19 + ai * 18))
    lot("lot-drop-%s" % aid, "%sの兵士" % AREAS[ai][1], {"ESA1": 30, "N": 50, "HN": 20},
        {"ESA1": ESA1, "N": cards_of("N", races) or cards_of("N"),
         "HN": cards_of("HN", races) or cards_of("HN")})
    lot("lot-town-%s" % aid, "%sの酒場の兵士" % AREAS[ai][1],
        {"N": 60 - 5 * ai, "HN": 30, "R": 10 + 5 * ai}, regular_groups())
    fortune("fortune-%s-battle" % aid, "%sの戦利品" % AREAS[ai][1],
            [item("potion"), item("half_potion"), item("antidote"), item("small_stone")],
            [8, 10, 6, 6], card=4, lot_sid="lot-drop-%s" % aid, maxlv=20 + 8 * ai)
    fortune("fortune-%s-box" % aid, "%sの宝箱" % AREAS[ai][1],
            [item("potion"), item("sp_potion"), item("crystal", 10), item("throwing_knife")],
            [25, 15, 20, 10], card=5, lot_sid="lot-esa", maxlv=25 + 8 * ai)

for rank in range(1, 8):
    kinds = [item("potion", 3 if rank > 3 else 1), item("half_sp_potion"),
             item(["boomerang", "cakram", "iron_ball", "tomahawk", "iron_javelin", "shuriken",
                   "molotov_cocktail"][rank - 1]),
             item(["agility_rise_of_book", "luck_rise_of_book", "piety_rise_of_book",
                   "strength_rise_of_book", "vitality_rise_of_book", "intelligence_rise_of_book",
                   "bs_rise_of_book"][rank - 1])]
    fortune("fortune-box-r%d" % rank, "ランク%dの宝箱" % rank, kinds, [30, 20, 10, 2 + rank],
            card=5, lot_sid="lot-esa", maxlv=20 + 5 * rank, eff99=50)
    fortune("fortune-soldier-r%d" % rank, "ランク%dの兵士" % rank, [item("crystal", 10)], [10],
            card=80, lot_sid="lot-drop-%s" % area_ids[min(rank - 1, 5)], exp=50 * (rank - 1),
            maxlv=20 + 5 * rank, eff99=60)


def party(sid, name, members, fortune_sid):
    cells_ = {"enemySID%d" % (i + 1): e for i, e in enumerate(members)}
    add("partiesofenemy", staticID=sid, name=name, fortuneSID=fortune_sid, **cells_)
    return sid


AREA_PARTIES = {}
for ai, aid in enumerate(area_ids):
    weak = enemies_near(ai, 1)
    strong = enemies_near(ai - 1, 2) if ai > 0 else weak
    ps = []
    for k in range(6):
        size = 1 + (k + ai) % 4
        pool = weak + (strong if k >= 3 else [])
        members = [pool[(k * 3 + j * 5) % len(pool)] for j in range(size)]
        ps.append(party("party-%s-%d" % (aid, k + 1), "%sの魔物%d" % (AREAS[ai][1], k + 1), members,
                        "fortune-%s-battle" % aid))
    AREA_PARTIES[aid] = ps

for rank in range(1, 5):
    ai = rank - 1
    party("party-punish-r%d" % rank, "盗賊団%d" % rank,
          ["banditLv%d" % min(3, 1 + rank // 2)] * (1 + rank % 3) + enemies_near(ai, 1)[:1],
          "fortune-%s-battle" % area_ids[ai])
    party("party-guard-r%d" % rank, "警備兵%d" % rank, enemies_near(ai, 2)[:2],
          "fortune-%s-battle" % area_ids[ai])

# ---------------------------------------------------------------- traps and item holders

TRAP_NAMES = {1: "火矢", 2: "丸太", 3: "刺扉", 4: "仕込槍", 5: "岩", 6: "毒矢", 7: "毒ガス", 8: "シュート",
              9: "警報", 10: "テレポーター", 11: "振子斧"}
TRAPS_BY_RANK = {}
# Trap types from the mildest (base damage 30) to the harshest; harder ranks add more.
TRAP_ORDER = [1, 6, 2, 3, 7, 11, 4, 8, 5]
for rank in range(1, 8):
    ids = []
    types = TRAP_ORDER[:3 + rank] + ([9] if rank >= 2 else []) + ([10] if rank >= 4 else [])
    for t in types:
        level = 1 + rank // 3
        tid = "trap-%d-r%d" % (t, rank)
        add("traps", staticID=tid, name="%s Lv%d" % (TRAP_NAMES[t], level), typeNumber=t,
            level=level, rank=rank)
        ids.append(tid)
    TRAPS_BY_RANK[rank] = ids

HOLDERS = {"box": {}, "traveler": {}, "soldier": {}}
for rank in range(1, 8):
    pr = min(4, 1 + rank // 2)
    punish = ["party-punish-r%d" % pr, "party-guard-r%d" % pr]
    for k, (tn, bname) in enumerate([(1, "木箱"), (6, "鉄の箱"), (9, "警報付きの箱")]):
        hid = "holder-box-%d-r%d" % (k + 1, rank)
        add("itemholders", staticID=hid, name="%s(ランク%d)" % (bname, rank), form="box",
            typeNumber=tn, level=rank, rank=rank, partySIDsOfEnemiesAsPunishmentStr=lst(punish),
            probsOfEncounteringEachPartyOfEnemiesStr="70,30",
            imageSID=img("holder_box_%d.png" % (k + 1), bname))
        HOLDERS["box"].setdefault(rank, []).append(hid)
    for k, (tn, tname) in enumerate([(2, "旅の商人"), (30, "怪しい旅人")]):
        hid = "holder-traveler-%d-r%d" % (k + 1, rank)
        add("itemholders", staticID=hid, name="%s(ランク%d)" % (tname, rank), form="traveler",
            typeNumber=tn, level=rank, rank=rank,
            partySIDsOfEnemiesAsPunishmentStr=lst(punish[:1]),
            probsOfEncounteringEachPartyOfEnemiesStr="100",
            imageSID=img("holder_traveler_%d.png" % (k + 1), tname))
        HOLDERS["traveler"].setdefault(rank, []).append(hid)
    for k, (tn, sname) in enumerate([(4, "はぐれ兵士"), (50, "敵国の兵士")]):
        hid = "holder-soldier-%d-r%d" % (k + 1, rank)
        add("itemholders", staticID=hid, name="%s(ランク%d)" % (sname, rank), form="soldier",
            typeNumber=tn, level=rank, rank=rank,
            partySIDsOfEnemiesAsPunishmentStr=lst(punish[1:]),
            probsOfEncounteringEachPartyOfEnemiesStr="100",
            imageSID=img("holder_soldier_%d.png" % (k + 1), sname))
        HOLDERS["soldier"].setdefault(rank, []).append(hid)

# ---------------------------------------------------------------- scene events, appearances, talks

APPEARANCES = [
    ("radios", "ラディオス", "主人公を支える若き騎士。", "ゲイトヘルの試練に挑む決意を固めた。",
     "聖騎士として覚醒した。"),
    ("beletto", "ベレット", "ボドイットの守備隊長。", "マルタ砦の攻略を託した。", "ゲイトヘルで再会した。"),
    ("pato", "パト", "ルーベ港の陽気な船乗り。", "ランカスへの航路を教えてくれた。", ""),
    ("rancasu", "ランカス", "ピエルトルカの領主。", "闘技場での活躍を期待している。", ""),
    ("antino", "アンティノ", "ランカス闘技場の覇者。", "主人公の実力を認めた。", ""),
    ("cailum", "カイルム", "盗賊ギルドの元締め。", "ギルドの扉を開いてくれた。", ""),
    ("marubeilu", "マルベイル", "ビアンテの若き学者。", "ナナロ神殿の謎を追っている。", ""),
    ("eideru", "エイデル", "ナナロ門前町の巫女。", "神殿の封印について語った。", ""),
    ("uncle", "気のいいおじさん", "街の入口でいつも声をかけてくれるおじさん。", "", ""),
    ("lady", "優しいおばさん", "街の入口で差し入れをくれるおばさん。", "", ""),
    ("bartender", "酒場のマスター", "寡黙な酒場のマスター。", "", ""),
    ("boy_bartender", "酒場の少年", "酒場で働く元気な少年。", "", ""),
    ("girl_bartender", "酒場の看板娘", "酒場の看板娘。", "", ""),
    ("strong_girl_bartender", "酒場の女主人", "豪快な酒場の女主人。", "", ""),
    ("soldier", "門番の兵士", "街の門を守る兵士。", "", ""),
    ("gacha_master", "傭兵斡旋所の主人", "腕利きの傭兵を紹介してくれる。", "", ""),
    ("shop_master", "商人", "旅の道具を扱う商人。", "", ""),
]
# A character stands on its area's panel in the story gallery: four across
# and three down inside the panel's 520 x 368 map (which lies at (10, 50)),
# each drawn 100 x 110.
for i, (aid, name, d1, d2, d3) in enumerate(APPEARANCES):
    faces = {}
    for face in FACES:
        faces[face] = img("face_%s_%s.png" % (aid, face.lower()), "%s(%s)" % (name, face),
                          updated=FACES_UPDATED)
    add("appearances", staticID=aid, name=name, imageSID=faces["Default"],
        imageSIDOfSmile=faces["Smile"], imageSIDOfAngry=faces["Angry"],
        imageSIDOfConfusing=faces["Confusing"], imageSIDOfLeaving=faces["Leaving"],
        coordinateStr=lst([30 + 120 * (i % 4), 60 + 115 * (i // 4 % 3)]), sizeStr="100,110",
        description1=d1, description2=d2, description3=d3, description4="", description5="")

# A person stands at (x, y) of the scene's room, above the talk strip (the
# base camp's room begins 120 px lower than the others), with the whole face
# in sight over the strip.
SCENE_EVENTS = [
    # id, name, sceneType, index, appearance, x, y, text, funcName, prob, endless
    ("B_radios", "ラディオス", "basecamp", 1, "radios", 320, 300, "ラディオスが待っている。", "talkEvent", 0, ""),
    ("B_beletto", "ベレット", "basecamp", 2, "beletto", 300, 300, "ベレットが話したそうにしている。",
     "talkEvent", 0, ""),
    ("B_pato", "パト", "basecamp", 3, "pato", 300, 300, "パトが手を振っている。", "talkEvent", 0, ""),
    ("B_rancasu", "ランカス", "basecamp", 4, "rancasu", 300, 300, "ランカスが呼んでいる。", "talkEvent", 0, ""),
    ("B_antino", "アンティノ", "basecamp", 5, "antino", 300, 300, "アンティノが腕を組んで立っている。",
     "talkEvent", 0, ""),
    ("B_eideru", "エイデル", "basecamp", 6, "eideru", 300, 300, "エイデルが祈りを捧げている。", "talkEvent", 0, ""),
    ("B_strategy", "作戦会議", "basecamp", 7, "radios", 320, 300, "ラディオスが作戦会議を提案している。",
     "talkEvent", 0, ""),
    ("Bar_radios", "ラディオス", "bar", 1, "radios", 200, 400, "ラディオスが酒場の隅に座っている。", "talkEvent",
     0, ""),
    ("Bar_master", "酒場のマスター", "bar", 2, "bartender", 400, 400, "マスターがグラスを磨いている。",
     "meetBartender", 0, ""),
    ("Bar_boy", "酒場の少年", "bar", 3, "boy_bartender", 400, 400, "少年が忙しそうに働いている。",
     "meetBoyBartender", 0, ""),
    ("Bar_girl", "酒場の看板娘", "bar", 4, "girl_bartender", 400, 400, "看板娘が微笑んでいる。",
     "meetGirlBartender", 0, ""),
    ("Bar_strong_girl", "酒場の女主人", "bar", 5, "strong_girl_bartender", 400, 400,
     "女主人が豪快に笑っている。", "meetStrongGirlBartender", 0, ""),
    ("C_cailum", "カイルム", "city", 1, "cailum", 320, 400, "怪しげな男がこちらを見ている。", "talkEvent", 0, ""),
    ("C_marubeilu", "マルベイル", "city", 2, "marubeilu", 320, 400, "学者風の青年が本を読んでいる。",
     "talkEvent", 0, ""),
    ("C_uncle", "気のいいおじさん", "city", 3, "uncle", 320, 400, "おじさんが手招きしている。",
     "meetLadyOrUncle", 0, ""),
    ("C_lady", "優しいおばさん", "city", 4, "lady", 320, 400, "おばさんが包みを持って待っている。",
     "meetLadyOrUncle", 0, ""),
    ("C_soldier_normal", "兵士", "city", 5, "soldier", 320, 400, "門の前に兵士が立っている。", "meetSolider",
     80, ""),
    ("C_soldier_strong", "たくましい兵士", "city", 6, "soldier", 320, 400, "門の前にたくましい兵士が立っている。",
     "meetRareSolider", 20, ""),
    ("C_none", "誰もいない", "city", 7, "", 0, 0, "今日は誰もいないようだ。", "", 0, ""),
    ("G_ca-cailum", "カイルム", "guild", 1, "cailum", 320, 430, "カイルムがにやりと笑った。", "talkEvent", 0,
     "true"),
    ("T_radios", "ラディオス", "training", 1, "radios", 320, 430, "ラディオスが訓練を見守っている。",
     "talkEvent", 0, "true"),
]
for sid, name, st, idx, app, x, y, text, func, prob, endless in SCENE_EVENTS:
    add("sceneevents", staticID=sid, name=name, sceneType=st, indexOnSceneType=idx,
        appearanceSID=app, x=x, y=y, text=text, funcName=func, prob=prob,
        isForEndlessEvent=endless)
BARKEEPERS = ["Bar_master", "Bar_boy", "Bar_girl", "Bar_strong_girl"]


# A talk's balloon stands this far above the middle of the screen, over the
# room's upper half, so that the speaker standing in the room and the name
# strip under it stay in sight while it speaks.
TALK_BALLOON_Y = -190


def talk(sid, name, who, lines, buttons=False, page=None):
    """lines: list of (face, text)."""
    add("talks", staticID=sid, name=name, characterSIDToTalk=who)
    for i, (face, text) in enumerate(lines, 1):
        last = i == len(lines)
        cells_ = dict(talkSID=sid, speechNumber=i, baloonType="normal", face=face, text=text,
                      hasButtonsToAnswer=1 if buttons and last else 0, typeOfBackground="normal",
                      functionNameAsYes="closeTalk" if last else "nextTalk", functionNameAsNo="",
                      argumentOfFunction=0, x=0, y=TALK_BALLOON_Y, numOfPageToTrans=0,
                      effectTypeOfTransition="", categoryOfPageToTrans="")
        if page and last:
            cells_.update(categoryOfPageToTrans=page[0], numOfPageToTrans=page[1],
                          effectTypeOfTransition=page[2])
        add("speeches", **cells_)
    return sid


talk("trainingSupporter", "訓練場の案内", "radios", [
    ("Smile", "ここは訓練場だ。ジェスチャーの練習ができるぞ。"),
    ("Default", "トライアルを全てこなせば、一人前の指揮官だ。")])
talk("guildSupporter", "ギルドの案内", "cailum", [
    ("Default", "よう、また来たのか。"), ("Smile", "いい品が入ってるぜ。見ていきな。")])
talk("gachaMaster", "傭兵斡旋所", "gacha_master", [
    ("Default", "腕利きの傭兵を紹介しよう。契約していくかね？")], buttons=True,
     page=("gacha", 1, "left"))
talk("shopMaster", "商店", "shop_master", [("Smile", "いらっしゃい! 旅の支度はここで整えていきな。")])
talk("C_uncle", "おじさんの差し入れ", "uncle", [("Smile", "よく来たな! これを持っていきな。")])
talk("C_lady", "おばさんの差し入れ", "lady", [("Smile", "今日も頑張ってるわね。これを持っていって。")])

# ---------------------------------------------------------------- story events, battles, chapters

STORY = [
    # id, name, place, sceneType, scene event, needs cleared, talk lines or movie, battle?, chapterToCome
    ("A1_P1_Bar_radios_01", "ラディオスとの出会い", "A1_P1", "bar", "Bar_radios", [], [
        ("Default", "君が新しい指揮官か。俺はラディオス、よろしく頼む。"),
        ("Smile", "まずは西のダズィー街道で腕試しといこう。")], None, 0),
    # At any base camp: the story waits on it.
    ("A1_P1_B_strategy_tutorial", "作戦会議のすすめ", "", "basecamp", "B_strategy", [], [
        ("Default", "部隊を編成したら作戦会議で任務を確認しよう。"),
        ("Smile", "任務をこなせば報酬がもらえるぞ。")], None, 0),
    ("A1_P5_B_beletto_01", "ボドイットの守備隊長", "A1_P5", "basecamp", "B_beletto", ["A1_P4"], [
        ("Angry", "魔物どもが砦に迫っている。手を貸してくれ!"),
        ("Default", "奴らの先遣隊を片付けてほしい。")], "battle-A1_P5-beletto", 0),
    ("C_cailum_event_guild_open", "盗賊ギルドへの招待", "A1_P5", "city", "C_cailum", [], [
        ("Default", "あんたが噂の指揮官か。"),
        ("Smile", "俺たちのギルドを使わせてやるよ。拠点から来な。")], None, 0),
    ("A2_P5_B_beletto_01", "マルタ砦の危機", "A2_P5", "basecamp", "B_beletto", ["A2_P4"], [
        ("Confusing", "マルタ砦が山賊に占拠されたらしい。"),
        ("Default", "攻城戦で砦を取り戻してくれ。")], None, 0),
    ("A3_P2_B_radios_01", "渓谷の噂", "A3_P2", "basecamp", "B_radios", ["A3_P1"], [
        ("Confusing", "ゲイトヘルの大門には死者が眠るという。"),
        ("Default", "関所町で詳しい話を聞こう。")], None, 0),
    ("A3_P3_B_2_beletto_01", "関所町での再会", "A3_P3", "basecamp", "B_beletto", [], [
        ("Smile", "また会ったな。大門の封印が弱まっている。"),
        ("Default", "大門へ向かうなら気をつけろ。")], None, 0),
    ("A3_P3_B_3_beletto_01", "大門への備え", "A3_P3", "basecamp", "B_beletto", [], [
        ("Default", "大門の魔物は手強い。十分に備えていけ。")], "battle-A3_P3-beletto", 0),
    ("A3_P4_gatehell_animation", "ゲイトヘルの試練", "A3_P4", "open", "", ["A3_P4"], "mov_gatehell",
     None, 0),
    ("A3_P5_B_pato_01", "ルーベ港の船乗り", "A3_P5", "basecamp", "B_pato", [], [
        ("Smile", "よう! あんたらがゲイトヘルを越えたって連中か。"),
        ("Default", "森を抜ければランカスだ。道中気をつけな。")], None, 0),
    ("A4_P3_B_radios_01", "霧の森の村", "A4_P3", "basecamp", "B_radios", ["A4_P2"], [
        ("Default", "この森の精霊は気まぐれだ。"),
        ("Smile", "祠を抜ければランカス地方に出られる。")], None, 0),
    ("A5_P3_B_rancasu_01", "領主ランカス", "A5_P3", "basecamp", "B_rancasu", ["A5_P2"], [
        ("Default", "よく来た、旅の指揮官よ。"),
        ("Smile", "闘技場で力を示せば、ビアンテへの道を開こう。")], None, 0),
    ("A5_P4_B_antino_01", "闘技場の覇者", "A5_P4", "basecamp", "B_antino", [], [
        ("Angry", "俺の闘技場で好き勝手はさせん!"),
        ("Leaving", "……見事だ。ビアンテへ行くがいい。")], "battle-A5_P4-antino", 2),
    ("A6_P1_C_marubeilu_01", "湖畔の学者", "A6_P1", "city", "C_marubeilu", [], [
        ("Default", "ナナロ神殿について調べています。"),
        ("Confusing", "湖に沈んだ遺跡に手がかりがあるはずです。")], None, 0),
    ("A6_P1_C_marubeilu_02", "遺跡の手がかり", "A6_P1", "city", "C_marubeilu", ["A6_P3"], [
        ("Smile", "遺跡の碑文を解読できました!"),
        ("Default", "神殿の封印を解くには巫女の力が必要です。")], None, 0),
    ("A6_P4_B_eideru_01", "門前町の巫女", "A6_P4", "basecamp", "B_eideru", [], [
        ("Default", "神殿の封印が解けかけています。"),
        ("Confusing", "どうか、神殿の守護者を鎮めてください。")], None, 0),
]
for i, (sid, name, place, st, se, need, content, battle, chapter) in enumerate(STORY):
    if battle:
        ai = area_ids.index(PLACES[place]["area"])
        boss = party("party-%s" % battle, "%sの敵" % name, enemies_near(ai, 2)[:3],
                     "fortune-%s-battle" % PLACES[place]["area"])
        add("battles", staticID=battle, name=name, staminaNeeded=3 + ai,
            imageSIDsOfBackgroundStr=img("bg_battle_%s.png" % place, name + "の背景",
                                         PLACES[place]["chapter"]),
            partiesOfEnemyToBeSeenStr=boss, battleSound="bgm_battle_boss")
    movie = isinstance(content, str)
    talk_sid = ""
    if not movie:
        who = next(s[4] for s in SCENE_EVENTS if s[0] == se)
        talk_sid = talk("talk-" + sid, name, who, content)
    apps = [next(s[4] for s in SCENE_EVENTS if s[0] == se)] if se else ["radios"]
    upd_apps, upd_idx = ([], [])
    if sid == "A3_P4_gatehell_animation":
        upd_apps, upd_idx = ["radios"], [3]
    elif sid == "A1_P5_B_beletto_01":
        upd_apps, upd_idx = ["beletto", "radios"], [2, 2]
    add("storyevents", staticID=sid, name=name, indexInTheType=i + 1, placeSID=place,
        sceneType=st, sceneEventSID=se, isOpenedByDefaultBool=1 if i == 0 else 0,
        movieNameToPlay=content if movie else "",
        animationSIDToPlay=anim("anim_gatehell", "ゲイトヘルの試練のアニメーション") if movie else "",
        placeSIDsNeededToBeCleared=lst(need), placeSIDClearedAsSameAsPlayed="",
        talkSIDToPlay=talk_sid, battleSIDToGo=battle or "", appearanceSIDsStr=lst(apps),
        routeSIDToBeOpened="A1_R3" if sid == "A1_P5_B_beletto_01" else "",
        placeSIDsToBeCleared="A1_P1" if sid == "A1_P1_Bar_radios_01" else "",
        sceneEventSIDAsSupportCharacter="B_radios" if sid == "A3_P4_gatehell_animation" else "",
        appearanceSIDsToBeUpdatedDesc=lst(upd_apps), indexesOfDescStr=lst(upd_idx),
        chapterToCome=chapter,
        cardSIDAsPrerequisite="card0037-1" if se in ("B_radios", "Bar_radios") else "",
        trustPointsToAdd=10 if se in ("B_radios", "Bar_radios") else 0,
        itemSIDAsPrerequisite="", itemSIDToReceive=item("potion", 3) if battle else "",
        datetimeToEnableStr="", datetimeToDisableStr="")

STORY_IDS = [s[0] for s in STORY]
for i, sid in enumerate(STORY_IDS):
    add("storyeventrels", eventSID=sid,
        eventSIDsConditionalToPlayStr=STORY_IDS[i - 1] if i > 0 else "",
        eventSIDsToBeOpenedStr=STORY_IDS[i + 1] if i + 1 < len(STORY_IDS) else "",
        eventSIDsToBePlayedStr="")

# The departure movie at the first road's entrance: open from the start,
# outside the chain of the story, so the first road shows an entrance event.
add("storyevents", staticID="A1_P2_departure", name="旅立ちの朝", indexInTheType=len(STORY) + 1, placeSID="A1_P2",
    sceneType="open", sceneEventSID="", isOpenedByDefaultBool=1, movieNameToPlay="mov_departure",
    animationSIDToPlay=anim("anim_departure", "旅立ちの朝のアニメーション"), placeSIDsNeededToBeCleared="", placeSIDClearedAsSameAsPlayed="",
    talkSIDToPlay="", battleSIDToGo="", appearanceSIDsStr=lst(["radios"]), routeSIDToBeOpened="",
    placeSIDsToBeCleared="", sceneEventSIDAsSupportCharacter="", appearanceSIDsToBeUpdatedDesc="",
    indexesOfDescStr="", chapterToCome=0, cardSIDAsPrerequisite="", trustPointsToAdd=0,
    itemSIDAsPrerequisite="", itemSIDToReceive="", datetimeToEnableStr="", datetimeToDisableStr="")
add("storyeventrels", eventSID="A1_P2_departure", eventSIDsConditionalToPlayStr="", eventSIDsToBeOpenedStr="",
    eventSIDsToBePlayedStr="")

CHAPTER1 = STORY_IDS[:13]
CHAPTER2 = STORY_IDS[13:]
add("chapters", staticID="chapter-1", name="第一章 旅立ち", labelOfAreaGacha="ダズィー地方契約",
    outlineText="小さな村から始まった旅は、やがて闘技場の町ランカスへと続く。",
    storyEventSIDsStr=lst(CHAPTER1), imageSID=img("chapter-1.png", "第一章の画像", 1))
add("chapters", staticID="chapter-2", name="第二章 湖畔の都", labelOfAreaGacha="ビアンテ地方契約",
    outlineText="湖畔の都ビアンテで、ナナロ神殿に眠る謎が明かされる。",
    storyEventSIDsStr=lst(CHAPTER2), imageSID=img("chapter-2.png", "第二章の画像", 2))

# ---------------------------------------------------------------- places, missions, castles

BUTTONS = {"city": "0,1,2,3,4", "port": "0,1,2,3,4", "road": "0,4", "dungeon": "0,4",
           "colosseo": "0,1,4"}
for pid, p in PLACES.items():
    ai = area_ids.index(p["area"])
    ch, ptype = p["chapter"], p["type"]
    town, quest = ptype in ("city", "port"), ptype in ("road", "dungeon", "colosseo")
    x = 120 + 400 * (p["num"] % 2) + 20 * (p["num"] // 2)
    y = 160 + 130 * p["num"]
    first_boss = ""
    if quest:
        first_boss = fortune("fortune-%s-firstboss" % pid, "%sのボスの初回報酬" % p["name"],
                             [item("sp_potion"), item(["bs_rise_of_book", "iron_whistle",
                                                       "incense_agility", "nostrum"][ai % 4])],
                             [20, 20], card=60, lot_sid="lot-town-%s" % p["area"], trials=1,
                             exp=100 * ai, maxlv=30 + 8 * ai, eff99=50)
    add("places", staticID=pid, name=p["name"], areaSID=p["area"], numInArea=p["num"],
        type=ptype, buttonsToDisplayStr=BUTTONS[ptype],
        topImg=img("%s_top.png" % pid, p["name"] + "の入口", ch),
        baseBackImg=img("%s_base.png" % pid, p["name"] + "の拠点", ch) if town or ptype == "colosseo"
        else "",
        coordinateStr=lst([x, y]),
        cityBackImg=img("%s_city.png" % pid, p["name"] + "の街", ch) if town else "",
        barBackImg=img("%s_bar.png" % pid, p["name"] + "の酒場", ch) if town else "",
        sceneEventSIDAsBar=BARKEEPERS[(ai + p["num"]) % 4] if town else "",
        minLevelInBar=max(1, p["level"] - 5) if town else 0,
        maxLevelInBar=p["level"] + 10 if town else 0,
        crystalsToGet=3 + ai if ptype == "dungeon" else 0,
        moneyToGet=20 + 10 * ai if ptype in ("road", "colosseo") else 0,
        probToHappen=60 if quest else 0, ratioOfEnemy=60 if quest else 0,
        ratioOfBox=40 if quest else 0, ratioOfUnknown=30 if quest else 0,
        lotSIDToPickCard="lot-town-%s" % p["area"], ratioOfRareCard=10 if town else 5,
        ratioOfFriends=50 if quest else 0, probOfTrapBox=20 if ptype == "dungeon" else 0,
        fortuneSIDOfBox="fortune-%s-box" % p["area"] if quest else "",
        eventMov="battleClear" if quest else "", missionMov="mov_mission_clear" if quest else "",
        fortuneSIDForFirstBoss=first_boss,
        canTrapByUser="true" if ptype == "dungeon" else "false",
        rankOfTrapForEnemies=min(3, 1 + ai // 2) if ptype in ("road", "dungeon") else 0,
        staminaNeeded=3 + ai if quest else 0, description=p["desc"])

FLOOR_NAMES = {"road": ["入口付近", "中ほど", "出口付近", "難所"], "dungeon": ["地下1階", "地下2階", "地下3階",
                                                                       "最深部"],
               "colosseo": ["第一試合", "第二試合", "決勝戦"]}
for pid in QUESTS:
    p = PLACES[pid]
    ai = area_ids.index(p["area"])
    ch = p["chapter"]
    rank = min(7, 1 + ai + p["num"] // 3)
    floors = 3 if p["type"] == "colosseo" or ai < 2 else 4
    boss_lv = 3 if ai >= 2 else 2
    members = [enemies_near(ai, boss_lv)[p["num"] % 4]] + enemies_near(ai, 1)[:2]
    if pid == "A6_P6":  # the guardian of the temple ends the second chapter
        members = ["chimeraLv3", "chimeraLv2", "deathKnightLv2"]
    boss = party("party-%s-boss" % pid, "%sのボス" % p["name"], members,
                 "fortune-%s-battle" % p["area"])
    spare = party("party-%s-spare" % pid, "%sの再出現ボス" % p["name"],
                  [enemies_near(ai, 3)[(p["num"] + 1) % 4]] + enemies_near(ai, 2)[:2],
                  "fortune-%s-battle" % p["area"])
    form = "box" if p["type"] == "dungeon" else "traveler"
    for n in range(1, floors + 1):
        last = n == floors
        bg = img("bg_%s_%d.png" % (pid, n), "%s %sの背景" % (p["name"], FLOOR_NAMES[p["type"]][n - 1]),
                 ch)
        parties = AREA_PARTIES[p["area"]]
        seen = [parties[(n + k + p["num"]) % len(parties)] for k in range(3)]
        boxes = {"fortuneSIDOfBoxRank%d" % r: "fortune-box-r%d" % r for r in range(1, 8)}
        soldiers = {"fortuneSIDOfSoldierRank%d" % r: "fortune-soldier-r%d" % r for r in range(1, 8)}
        add("missions", staticID="%s_M%d" % (pid, n),
            name="%s %s" % (p["name"], FLOOR_NAMES[p["type"]][n - 1]), placeSID=pid, number=n,
            numOfTasks=8 + 2 * n + ai, imageSIDsOfBackgroundStr=bg,
            partiesOfEnemyToBeSeenStr=lst(seen),
            partyOfEnemyAsBossStr=(boss if p["type"] != "colosseo" else "party-colosseo-default")
            if last else "",
            partyOfEnemyAsSpareBossStr=spare if last and p["type"] != "colosseo" else "",
            movieOfBossStr="boss_appear_mov" if last else "",
            animationSIDOfBoss=anim("anim_boss_%s" % pid, "%sのボス登場" % p["name"], ch)
            if last and p["type"] == "dungeon" and ai % 2 == 0 else "",
            soundOfBossStr="bgm_battle_boss" if last else "",
            trapSIDsStr=lst(TRAPS_BY_RANK[rank][:4 + n]),
            itemHolderSIDsStr=lst(HOLDERS[form][rank] + HOLDERS["soldier"][rank]),
            **boxes, **soldiers)

TOPOS = ["plains", "hills", "coast", "valley", "river", "forest", "mountain", "sea", "marsh",
         "dryland", "desert", "volcano"]
CASTLE_NAMES = {"A1_P1": "ダズィー見張り砦", "A1_P5": "ボドイット砦", "A1_P6": "ブスタ砦", "A2_P5": "マルタ砦",
                "A3_P2": "ゲイトヘル宿場砦", "A3_P3": "ゲイトヘル関所", "A3_P5": "ルーベ海砦",
                "A4_P3": "ルーメ砦", "A5_P3": "ピエルトルカ城", "A6_P1": "ビアンテ城", "A6_P4": "ナナロ砦"}
for i, pid in enumerate(TOWNS):
    p = PLACES[pid]
    ai = area_ids.index(p["area"])
    ch = p["chapter"]
    cid = "castle-%s" % pid
    name = CASTLE_NAMES[pid]
    lot("lot-%s" % cid, "%sの捕虜" % name, {"HN": 50 - 5 * ai, "R": 40, "HR": 10 + 5 * ai},
        regular_groups())
    items = [item("crystal", 50), item("sp_potion", 3), item("bs_rise_of_book")]
    add("castles", staticID=cid, name=name, placeSID=pid, staminaNeeded=5 + ai,
        expToGet=100 + 60 * ai, battleSound="bgm_siege_deck", attackSound="bgm_siege_battle",
        winSound="bgm_winner", loseSound="bgm_loser",
        imageSIDOfMap=img("%s_map.png" % cid, name + "の攻城図", ch),
        imageSIDOfSky=img("%s_sky.png" % cid, name + "の空", ch), backCoordinateStr="0,0",
        imageSIDOfCastle=img("%s_castle.png" % cid, name, ch), imgCoordinateStr="120,180",
        imageSIDOfGround=img("%s_ground.png" % cid, name + "の地面", ch),
        frontBackCoordinateStr="0,620", flagsStr="[180,210],[320,170],[460,210]",
        topo=TOPOS[i % len(TOPOS)], hp=3000 + 1500 * ai + 300 * (i % 3), wp="castle_wp_arrow",
        se="battle_attack_arrow_se", power=40 + 15 * ai, defence=30 + 10 * ai,
        eventMov="mov_castle_fall" if i % 2 == 0 else "", probToDropCard=40,
        lotSIDToPickCard="lot-%s" % cid, numOfCardsToPick=1, itemSIDsToGetStr=lst(items),
        ratiosOfItemsToDropStr="30,20,10")

# ---------------------------------------------------------------- colosseum challenges

COLOSSEO = next(p for p, v in PLACES.items() if v["type"] == "colosseo")
assert COLOSSEO == "A5_P4"
party("party-colosseo-default", "闘技場の挑戦者", ["banditLv2", "orcLv1"], "fortune-default")
CH_ELEMENTS = ["fire", "water", "earth", "wind", "light", "dark", "none"]
CH_FAMILIES = {"fire": ["fireSpirit", "orc", "minotaur"], "water": ["waterSpirit", "lizardman", "slime"],
               "earth": ["earthSpirit", "golem", "troll"], "wind": ["windSpirit", "harpy", "wyvern"],
               "light": ["skeleton", "zombie", "deathKnight"], "dark": ["giantBat", "zombie", "deathKnight"],
               "none": ["bandit", "goblin", "kobold"]}
colosseo_missions = [n for n in range(1, 4)]
for wi, wd in enumerate(WEEKDAYS):
    for k in range(2):
        elem = CH_ELEMENTS[(wi + k * 3) % 7]
        fam = CH_FAMILIES[elem]
        chid = "challenge-%s-%d" % (wd, k + 1)
        difficulty = 1 + k * 2 + wi % 2
        nboss = 1 + (wi + k) % 3
        bosses, fortunes = [], []
        for b in range(nboss):
            bosses.append(party("party-%s-boss%d" % (chid, b + 1), "%sのボス%d" % (chid, b + 1),
                                ["%sLv3" % fam[(b + 2) % 3], "%sLv2" % fam[b % 3]],
                                "fortune-default"))
            fortunes.append(fortune("fortune-%s-boss%d" % (chid, b + 1), "%sの報酬%d" % (chid, b + 1),
                                    [item("crystal", 50), item(["elixir", "nostrum", "shuriken"][b])],
                                    [40, 20], card=30, lot_sid="gacha-free", maxlv=40, eff99=50))
        cells_ = {}
        for b in range(nboss):
            cells_["partyOfEnemySIDAsBoss%d" % (b + 1)] = bosses[b]
            cells_["fortuneSIDForBoss%d" % (b + 1)] = fortunes[b]
        add("challenges", staticID=chid,
            name="%sの%s" % (ELEMENT_WORD[elem] + "属性" if elem != "none" else "無属性",
                            ["腕試し", "大勝負"][k]),
            weekday=wd, difficulty=difficulty, staminaNeeded=5 + 3 * k, attribute=elem, **cells_)
        for n in colosseo_missions:
            fights = [party("party-%s-fight%d-%d" % (chid, n, j + 1), "%s 第%d試合" % (chid, n),
                            ["%sLv%d" % (fam[(n + j) % 3], 1 + (n + k) // 2)] * (1 + j),
                            "fortune-default") for j in range(2)]
            add("colosseos", staticID="%s-%d" % (chid, n), challengeSID=chid, indexInDay=n,
                partiesOfEnemyToBeSeenStr=lst(fights))

# ---------------------------------------------------------------- presents and trades

for i, wd in enumerate(WEEKDAYS):
    gift = [item("potion", 3), item("sp_potion"), item("crystal", 10), item("antidote", 3),
            item("half_sp_potion", 3), item("iron_whistle"), item("credit")][i]
    add("presents", staticID="present-%s" % wd, weekday=wd, itemSID=gift,
        sceneEventSID="C_uncle" if i % 2 == 0 else "C_lady")

TRADES = [
    ("trade-potion", 0, "", "", [("potion", 3)], [("variant_meat", 2)]),
    ("trade-sp-potion", 0, "", "", [("sp_potion", 1)], [("variant_meat", 3), ("crystal", 10)]),
    ("trade-elixir", 5, "", "", [("elixir", 1)], [("nostrum", 2), ("half_elixir", 2)]),
    ("trade-traps", 0, "罠師の詰め合わせ", "罠箱と魔物の罠のセット。", [("trap_box", 2), ("monster_trap", 3)],
     [("variant_meat", 5)]),
    ("trade-books", 3, "書庫の放出品", "ギルドが仕入れた成長の書のセット。",
     [("agility_rise_of_book", 1), ("intelligence_rise_of_book", 1), ("luck_rise_of_book", 1),
      ("piety_rise_of_book", 1), ("strength_rise_of_book", 1), ("vitality_rise_of_book", 1)],
     [("iron_shield", 2), ("crystal", 200)]),
    ("trade-whistle", 0, "", "", [("reinforcements_whistle", 1)], [("iron_whistle", 3)]),
    ("trade-weapons", 0, "投擲武器の箱", "投げナイフと手裏剣の詰め合わせ。",
     [("throwing_knife", 5), ("shuriken", 2)], [("iron_shield", 1)]),
    ("trade-shield", 0, "", "", [("iron_shield", 1)], [("variant_meat", 10), ("crystal", 30)]),
]
for sid, count, name, desc, gets, reqs in TRADES:
    cells_ = {}
    for i, (kind, q) in enumerate(gets):
        sfx = "" if i == 0 else str(i + 1)
        cells_["itemTypeSIDToGet" + sfx] = kind
        cells_["quantityToGet" + sfx] = q
    for i, (kind, q) in enumerate(reqs):
        cells_["itemTypeSIDRequired%d" % (i + 1)] = kind
        cells_["quantity%d" % (i + 1)] = q
    icon = "item_%s_icon.png" % gets[0][0] if len(gets) > 1 else ""
    detail = "item_%s_detail.png" % gets[0][0] if len(gets) > 1 else ""
    add("trades", staticID=sid, availableCount=count, name=name, description=desc,
        iconImageSIDOfItemsToGet=icon, detailImageSIDOfItemsToGet=detail, **cells_)

# ---------------------------------------------------------------- tips, guides, banners

TIPS = [
    (["A1"], "battle", [("Default", "敵の弱点属性で攻撃すると大きなダメージを与えられるぞ。"),
                        ("Smile", "火は風に、風は土に、土は水に、水は火に強い。")]),
    (["A1", "A2"], "quest", [("Default", "スタミナは10分ごとに1回復する。"), ("Default", "魔石を使えば全回復できる。")]),
    (["A1"], "item", [("Smile", "食料があれば部隊のHPを回復できる。道具箱から使おう。")]),
    (["A2"], "battle", [("Confusing", "毒は時間とともにHPを奪う。毒消し草を忘れるな。")]),
    (["A2", "A3"], "siege", [("Default", "攻城戦では酒場で仲間を集めると心強い。"),
                             ("Smile", "攻城兵器のジェスチャーを練習しておこう。")]),
    (["A3"], "quest", [("Angry", "ダンジョンの宝箱には罠が仕掛けられていることがある。"),
                       ("Default", "盗賊がいれば罠を見破りやすい。")]),
    (["A4"], "battle", [("Default", "精霊は属性の相性が大事だ。"), ("", "相手の属性をよく見て戦おう。")]),
    (["A5"], "colosseo", [("Smile", "闘技場の挑戦は曜日ごとに変わるぞ。"), ("Default", "報酬も挑戦ごとに違う。")]),
    (["A5", "A6"], "card", [("Default", "兵士は最大レベルになると昇格できる。")]),
    (["A6"], "quest", [("Confusing", "水没した遺跡は水属性の魔物が多い。"),
                       ("Default", "土属性の兵士を連れて行くといい。")]),
]
for i, (areas, cat, lines) in enumerate(TIPS, 1):
    cells_ = {}
    for k, (face, text) in enumerate(lines, 1):
        cells_["line%d" % k] = text
        cells_["face%d" % k] = face
    add("tips", staticID="tip-%02d" % i, areaSIDsStr=lst(areas), category=cat, **cells_)

GUIDES = {
    "A1_P1": [("Smile", "ここはダズィー村。俺たちの拠点だ。"), ("Default", "酒場では仲間を探せる。"),
              ("Default", "準備ができたら地図から街道へ向かおう。")],
    "A1_P2": [("Default", "街道ではスタミナを使って進む。"), ("Smile", "最後まで進めばボスが待っているぞ。")],
    "A1_P3": [("Confusing", "洞窟には宝箱が落ちていることがある。"), ("Default", "罠には気をつけろ。")],
    "A1_P5": [("Default", "ボドイット砦は攻城戦で攻略できる。")],
    "A2_P5": [("Angry", "マルタ砦は守りが固い。十分に兵を鍛えてから挑め。")],
    "A3_P4": [("Confusing", "この先がゲイトヘル大門だ……。"), ("Default", "引き返すなら今のうちだぞ。")],
    "A5_P4": [("Smile", "ここがランカス闘技場だ!"), ("Default", "毎日違う挑戦が待っている。"),
              ("Default", "挑戦を選んでから試合に臨もう。")],
    "A6_P1": [("Smile", "湖畔の都ビアンテに到着だ。"), ("Default", "新しい傭兵と契約できるようになったぞ。")],
}
for pid, lines in GUIDES.items():
    cells_ = {}
    for k, (face, text) in enumerate(lines, 1):
        cells_["text%d" % k] = text
        cells_["face%d" % k] = face
    add("guides", placeSID=pid, **cells_)

for order, sid in enumerate(["card0105-1", "card0096-1", "card0071-1"], 1):
    add("newcommers", orderOfBanner=order,
        imageSIDOfBanner=img("banner_%d.png" % order, "新兵バナー%d" % order),
        imageSIDOfCardDetail=CARDS[sid]["imageDetailSID"])

# ---------------------------------------------------------------- trainings

TRAININGS = [
    ("training-battle-trial-1", "battle", "trial", "基礎訓練", "ジェスチャーの基本", 1, item("potion", 3),
     5, "N,HN", 0),
    # Every trial shows its gestures (no hidden turns), so a new player can
    # pass all three and reach the competition and its ranking.
    ("training-battle-trial-2", "battle", "trial", "応用訓練", "素早く正確に", 2, item("sp_potion"), 6,
     "R,HR", 0),
    ("training-battle-trial-3", "battle", "trial", "実戦訓練", "複雑な型に挑む", 3, item("bs_rise_of_book"),
     8, "HR,SR", 0),
    ("training-battle-competition", "battle", "competition", "戦技大会", "記録に挑戦", 5, "", 0,
     "N,HN,R,HR,SR,SSR", 20),
    ("training-siege-trial-1", "siege", "trial", "攻城基礎訓練", "攻城兵器の扱い", 1, item("potion", 3), 5,
     "N,HN,R", 0),
    ("training-siege-trial-2", "siege", "trial", "攻城応用訓練", "大型兵器の扱い", 2, item("ss_rise_of_book"),
     8, "HR,SR,SSR", 20),
    ("training-siege-competition", "siege", "competition", "攻城大会", "記録に挑戦", 5, "", 0,
     "N,HN,R,HR,SR,SSR", 20),
]
for sid, cat, kind, name, desc, stamina, reward, tasks, rarities, transp in TRAININGS:
    add("trainings", staticID=sid, category=cat, typeOfTraining=kind, name=name, description=desc,
        staminaToConsume=stamina, itemSIDToGet=reward, numOfTasks=tasks,
        raritiesStrOfGestures=rarities, ratioOfTransparent=transp)

# ---------------------------------------------------------------- tasks

TASKS = [
    # id, name, difficulty, typeName, variation, rule, logic, subject cells, reward, target
    ("task-1-1", "カラス退治", 1, "討伐", 1, "normal", "defeat", dict(enemySIDAsSubject="blackRavenLv1"),
     item("potion", 3), 3, "ブラックレイヴンを3体倒す"),
    ("task-1-2", "街道の踏破", 1, "探索", 2, "normal", "clearMission", dict(placeSIDAsSubject="A1_P2"),
     item("crystal", 10), 1, "ダズィー街道のミッションをクリアする"),
    ("task-1-3", "洞窟の制圧", 1, "攻略", 3, "normal", "conquer", dict(placeSIDAsSubject="A1_P3"),
     item("sp_potion"), 1, "古井戸の洞窟を攻略する"),
    ("task-1-4", "はじめての契約", 1, "傭兵", 4, "normal", "employmentCounter",
     dict(typeOfEmployment="gacha-free"), item("crystal", 50), 1, "通常契約を1回行う"),
    ("task-1-5", "作戦会議", 1, "物語", 5, "normal", "event",
     dict(eventSIDsAsRequirements="A1_P1_B_strategy_tutorial"), "", 1, "作戦会議に参加する"),
    ("task-1-6", "新兵の育成", 1, "育成", 6, "normal", "trainingStatus", dict(targetLevel=5),
     item("potion", 3), 3, "レベル5以上の兵士を3人そろえる"),
    ("task-2-1", "昇格の儀", 2, "育成", 1, "normal", "promotionStatus", dict(targetLevel=2),
     item("bs_rise_of_book"), 1, "ランク2以上の兵士を1人そろえる"),
    ("task-2-2", "弱点を突け", 2, "討伐", 2, "normal", "weakPoint",
     dict(placeSIDAsSubject="A1_P4", attributeAsSubject="wind"), item("incense_agility"), 3,
     "西の丘陵道で風属性の魔物を弱点属性で3体倒す"),
    ("task-2-3", "補給の心得", 2, "探索", 3, "normal", "useItem",
     dict(placeSIDAsSubject="A2_P1", itemTypeSIDAsSubject="potion"), item("potion", 5), 1,
     "マルタ山道で食料を1回使う"),
    ("task-2-4", "節約の行軍", 2, "探索", 4, "normal", "nonUseItem",
     dict(placeSIDAsSubject="A2_P2", itemTypeSIDAsSubject="potion"), item("sp_potion", 3), 0,
     "風鳴りの洞窟を食料を使わずに進む"),
    ("task-2-5", "奥義の冴え", 2, "戦闘", 5, "normal", "useSkill",
     dict(placeSIDAsSubject="A2_P4", attackSIDsAsSubjectStr="sp_fighter_1,sp_knight_1,sp_wizard_1"),
     item("half_sp_potion", 3), 3, "旧マルタ坑道で奥義を3回使う"),
    ("task-2-6", "戦士の道", 2, "育成", 6, "normal", "stepUp", dict(jobSIDAsSubject="fighter"),
     item("strength_rise_of_book"), 10, "戦士の極みを10にする"),
    ("task-3-1", "魔物博士", 3, "図鑑", 1, "normal", "known", {}, item("luck_rise_of_book"), 20,
     "20種類の魔物に出会う"),
    ("task-3-2", "強化の日々", 3, "育成", 2, "normal", "trainingConsumingCounter", {},
     item("sp_potion", 3), 5, "強化の素材に兵士を5人使う"),
    ("task-3-3", "連続成功", 3, "訓練", 3, "normal", "workoutForCombo", {}, item("incense_luck"), 30,
     "訓練で30回連続で成功する"),
    ("task-3-4", "高得点", 3, "訓練", 4, "normal", "workoutForScore", {}, item("nostrum"), 5000,
     "戦技大会で5000点をとる"),
    ("task-3-5", "砦の攻略", 3, "攻城", 5, "normal", "conquer", {}, item("ss_rise_of_book"), 1,
     "ボドイット砦かブスタ砦を攻略する"),
    ("task-3-6", "村人との交流", 3, "交流", 6, "normal", "communication", {}, item("crystal", 10), 1,
     "街の入口で差し入れをもらう"),
    ("task-3-7", "英雄との契約", 3, "傭兵", 7, "normal", "employmentCounter",
     dict(raritiesAsSubjectStr="SR,SSR"), item("credit"), 1, "SRかSSRの兵士と契約する"),
    ("task-3-8", "ラディオスの成長", 3, "育成", 8, "normal", "trainingStatus",
     dict(cardSIDsAsSubjectStr="card0037-1", targetLevel=10), item("vitality_rise_of_book"), 1,
     "ラディオスをレベル10にする"),
    ("task-sp-1", "ビアンテ到着記念", 0, "特別", 1, "normal", "event",
     dict(eventSIDsAsRequirements="A6_P1_C_marubeilu_01"), item("credit", 5), 1, "ビアンテに到着する",
     "2014-08-01 00:00:00", "2099-12-31 23:59:59"),
    ("task-sp-2", "盗賊の修練", 0, "特別", 2, "normal", "stepUp", dict(jobSIDAsSubject="thief"),
     item("crystal", 50), 5, "盗賊の極みを5にする"),
    ("task-weekly-1", "今週の討伐:ゴブリン", 0, "週替わり", 1, "rotateAndResetWeekly", "defeat",
     dict(enemySIDAsSubject="goblinLv1"), item("crystal", 50), 10, "ゴブリンを10体倒す"),
    ("task-weekly-2", "今週の探索", 0, "週替わり", 2, "rotateAndResetWeekly", "clearMission", {},
     item("potion", 5), 5, "ミッションを5回クリアする"),
    ("task-weekly-3", "今週の訓練", 0, "週替わり", 3, "rotateAndResetWeekly", "workoutForScore", {},
     item("sp_potion", 3), 3000, "戦技大会で3000点をとる"),
    ("task-daily-1", "本日の討伐:スライム", 0, "日替わり", 1, "rotateAndResetDaily", "defeat",
     dict(enemySIDAsSubject="slimeLv1"), item("potion", 3), 5, "スライムを5体倒す"),
    ("task-daily-2", "本日の補給", 0, "日替わり", 2, "rotateAndResetDaily", "useItem",
     dict(placeSIDAsSubject="A1_P2", itemTypeSIDAsSubject="half_potion"), item("half_potion", 3), 1,
     "ダズィー街道で携帯食を使う"),
    ("task-daily-3", "本日の契約", 0, "日替わり", 3, "rotateAndResetDaily", "employmentCounter",
     dict(typeOfEmployment="gacha-free"), item("crystal", 10), 1, "通常契約を1回行う"),
    ("task-everyday-1", "毎日の差し入れ", 0, "毎日", 1, "resetDaily", "communication", {},
     item("crystal", 10), 1, "街の入口で差し入れをもらう"),
    ("task-everyday-2", "毎日の強化", 0, "毎日", 2, "resetDaily", "trainingConsumingCounter", {},
     item("potion"), 1, "強化の素材に兵士を1人使う"),
]
for t in TASKS:
    sid, name, diff, type_name, var, rule, logic, subj, reward, target, req = t[:11]
    enable, disable = (t[11], t[12]) if len(t) > 11 else ("", "")
    prereq = "A1_P1_Bar_radios_01" if sid.startswith("task-2") else ""
    lot_reward, draws = TASK_LOTS.get(sid, ("", 0))
    add("tasks", staticID=sid, name=name, difficulty=diff, typeName=type_name, variation=var,
        description="%s。%s" % (req, "報酬を受け取ろう。"), rulesToRotateAndReset=rule,
        eventSIDsAsPrerequisiteStr=prereq, itemSIDAsIncentive=reward,
        lotSIDAsIncentive=lot_reward, timesToDrawLot=draws,
        descOfRequirements=req, logicToJudge=logic, targetNumber=target,
        datetimeToEnableStr=enable, datetimeToDisableStr=disable, **subj)
add("taskrels", taskSID="task-1-2", taskSIDsAsPrerequisiteStr="task-1-1")
add("taskrels", taskSID="task-1-3", taskSIDsAsPrerequisiteStr="task-1-2")
add("taskrels", taskSID="task-2-1", taskSIDsAsPrerequisiteStr="task-1-6")
add("taskrels", taskSID="task-3-5", taskSIDsAsPrerequisiteStr="task-1-3,task-2-1")
add("taskrels", taskSID="task-weekly-3", taskSIDsAsPrerequisiteStr="task-3-2")

# ---------------------------------------------------------------- co-attacks, labels

for i, (name, members, gesture) in enumerate([
        ("絆の一撃", ["card0037-1", "card0026-1"], "g_u"),
        ("聖なる連携", ["card0038-1", "card0007-1"], "g_star"),
        ("奇襲戦法", ["card0009-1", "card0012-1", "card0035-1"], "g_z")], 1):
    add("coattacks", staticID="coattack-%d" % i, name=name, cardSIDsToCooperateStr=lst(members),
        gestureSIDToCommand=gesture, imageSIDOfEffect=img("coattack_%d.png" % i, name + "の演出画像"))

for path, ja, en, fr in [
        ("view/ui/underMenu", "移動", "Move", "Déplacer"),
        ("view/ui/underMenu", "部隊", "Troops", "Troupes"),
        ("view/ui/underMenu", "商店", "Shop", "Boutique"),
        ("view/ui/underMenu", "傭兵", "Mercenaries", "Mercenaires"),
        ("view/ui/underMenu", "友人", "Friends", "Amis"),
        ("view/ui/underMenu", "その他", "Other", "Autres"),
        ("view/up/item_page", "道具箱", "Item box", "Boîte à objets"),
        ("models/ModelManager", "起動準備完了", "Ready", "Prêt")]:
    add("labels", filePath=path, ja_JP=ja, en_US=en, fr_FR=fr)

# ---------------------------------------------------------------- updates

for name in schema.COLLECTIONS:
    if name != "updates":
        add("updates", staticID=name, updatedStr=UPDATED_SINCE.get(name, UPDATED))


# ---------------------------------------------------------------- card picture parts

# The parts the card picture composer lays over a card's character: coloured
# backs by rarity and element (large "bw_" and thumbnail "sw_"), rarity frames
# (transparent inside), element marks, and the backs of the special kinds.
# Sizes: large parts 520 x 624, thumbnails 190 x 190, marks 64 x 64.
CARD_PARTS = {}  # staticID -> (width, height, rgb, kind: "back" | "frame" | "mark")
CARD_ELEMENTS = ELEMENTS + ["none"]
ELEMENT_RGB = {"fire": (200, 60, 40), "water": (40, 90, 200), "earth": (150, 110, 50), "wind": (60, 170, 80),
               "light": (230, 210, 90), "dark": (90, 50, 130), "none": (128, 128, 128)}
RARITY_RGB = {"N": (150, 150, 150), "HN": (120, 170, 200), "R": (200, 170, 60), "HR": (230, 130, 40),
              "SR": (240, 70, 120), "SSR": (170, 80, 220)}


def card_part(name, label, w, h, rgb, kind):
    sid = img("card/%s.png" % name, label)
    CARD_PARTS[sid] = (w, h, rgb, kind)


for e in CARD_ELEMENTS:
    card_part("mark_" + e, "%s属性のマーク" % e, 64, 64, ELEMENT_RGB[e], "mark")
    card_part("thum_" + e, "ESA(%s)の背景" % e, 190, 190, ELEMENT_RGB[e], "back")
    card_part("esa_" + e, "ESA(%s)の大きな背景" % e, 520, 624, ELEMENT_RGB[e], "back")
    for rank in sorted({int(c["rankNum"]) for c in T["cards"] if c["rarity"] == "SH"}):
        card_part("sh_thum_l%d_%s" % (rank, e), "SH(%s)の背景" % e, 190, 190, ELEMENT_RGB[e], "back")
        card_part("sh_l%d_%s" % (rank, e), "SH(%s)の大きな背景" % e, 520, 624, ELEMENT_RGB[e], "back")
for r in RARITIES:
    low = r.lower()
    card_part("sw_" + low, "%sの枠" % r, 190, 190, RARITY_RGB[r], "frame")
    card_part("frame_" + low, "%sの大きな枠" % r, 520, 624, RARITY_RGB[r], "frame")
    for e in CARD_ELEMENTS:
        card_part("sw_%s_%s" % (low, e), "%s(%s)の背景" % (r, e), 190, 190, ELEMENT_RGB[e], "back")
        card_part("bw_%s_%s" % (low, e), "%s(%s)の大きな背景" % (r, e), 520, 624, ELEMENT_RGB[e], "back")


# ---------------------------------------------------------------- writing

def cell_text(value):
    text = str(value)
    if isinstance(value, float) and value.is_integer():
        text = str(int(value))
    if '"' in text or "\n" in text or "\r" in text or text != text.strip(" "):
        raise SystemExit("cell cannot be written in the CSV dialect: %r" % text)
    if text[:1] == "'" and text[-1:] == "'" and len(text) >= 2:
        raise SystemExit("cell would lose its quotes: %r" % text)
    return '"%s"' % text if "," in text else text


def write_csv(path, cols, rows):
    lines = [",".join(cols)]
    for row in rows:
        lines.append(",".join(cell_text(row[c]) for c in cols))
    data = ("\n".join(lines) + "\n").encode("utf-8")
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def png(rgb, size=64):
    r, g, b = rgb
    dark = (r // 2, g // 2, b // 2)
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            edge = x < 3 or y < 3 or x >= size - 3 or y >= size - 3
            raw += bytes(dark if edge else rgb)
    return png_file(size, size, PNG_RGB, raw)


# The scenes' backdrops at the size their page shows them: a floor's
# background fills the layout (the exploration page draws it 640 x 400,
# the battle page as it is), the entrance's picture its 600 x 340 frame, the
# base camp's its 640 x 660 room, the city's and the tavern's their 640 x 780.
SCENE_SIZES = [(re.compile(r"^bg_.*\.png$"), (640, 960)), (re.compile(r"_top\.png$"), (600, 340)),
               (re.compile(r"_base\.png$"), (640, 660)), (re.compile(r"_(city|bar)\.png$"), (640, 780))]


def scene_size(sid):
    for pattern, size in SCENE_SIZES:
        if pattern.search(sid):
            return size
    return None


def scene_png(rgb, w, h):
    """A backdrop: a sky lighter than the colour fading down to a horizon at
    three fifths of the height, the ground below it darker, in bands."""
    r, g, b = rgb
    horizon = h * 3 // 5
    raw = bytearray()
    for y in range(h):
        if y < horizon:
            t = y / horizon
            k = 1.5 - 0.5 * t
            pixel = (min(255, int(r * k)), min(255, int(g * k)), min(255, int(b * k)))
        else:
            k = 0.55 if ((y - horizon) // 24) % 2 else 0.62
            pixel = (int(r * k), int(g * k), int(b * k))
        raw.append(0)
        raw += bytes(pixel) * w
    return png_file(w, h, PNG_RGB, raw)


def banner_png(rgb, w=544, h=110):
    """A newcomer banner of the width the carousel steps by: the colour in
    diagonal bands, lighter in the middle, with a dark border."""
    r, g, b = rgb

    def pixel(x, y):
        if x < 4 or y < 4 or x >= w - 4 or y >= h - 4:
            return (r // 2, g // 2, b // 2, 255)
        k = 40 if ((x + y) // 24) % 2 else 0
        return (min(255, r + k), min(255, g + k), min(255, b + k), 255)
    return png_rgba(w, h, pixel)


def castle_scene_png(sid, rgb):
    """The three pictures of a castle's battle, at the sizes of its scene:
    the sky over the whole layout, the fortress (walls, three towers and
    battlements on transparency, centred in the view), the ground in front."""
    r, g, b = rgb
    if sid.endswith("_sky.png"):
        w, h = 640, 700
        return png_rgba(w, h, lambda x, y: (40 + y * 60 // h, 70 + y * 80 // h, 120 + y * 90 // h, 255))
    if sid.endswith("_ground.png"):
        w, h = 1100, 300

        def ground(x, y):
            k = 12 if ((x // 40 + y // 20) % 2) else 0
            return (70 + k, 90 + k, 50 + k, 255) if y > 6 else (50, 60, 35, 255)
        return png_rgba(w, h, ground)
    w, h = 860, 380
    towers = [(60, 200), (330, 530), (660, 800)]  # x ranges of the towers

    def fortress(x, y):
        stone = (110 + (r - 64) // 4, 105 + (g - 64) // 4, 100 + (b - 64) // 4, 255)
        dark = (stone[0] // 2, stone[1] // 2, stone[2] // 2, 255)
        in_tower = any(a <= x < c for a, c in towers)
        top = 20 if in_tower else 130
        if y < top or x < 30 or x >= w - 30:
            return (0, 0, 0, 0)
        # Battlements along each top.
        if y < top + 24 and (x // 24) % 2:
            return (0, 0, 0, 0)
        if 270 <= y and 380 <= x < 480:
            return (40, 30, 25, 255)  # the gate
        if in_tower and 70 <= y - top < 110 and (x % 70) < 24:
            return (30, 30, 40, 255)  # arrow slits
        return dark if (y // 30 + (x // 45) % 2) % 2 and x % 45 < 2 or y % 30 < 2 else stone
    return png_rgba(w, h, fortress)


def card_part_png(w, h, rgb, kind):
    """A back: the colour, lighter towards the bottom. A frame: a band of the
    rarity's colour round a transparent inside. A mark: a disc of the colour
    with a dark rim on transparency."""
    r, g, b = rgb
    if kind == "back":
        return png_rgba(w, h, lambda x, y: (r, g, b, 255) if y < h // 2 else
                        (min(255, r + 40), min(255, g + 40), min(255, b + 40), 255))
    if kind == "frame":
        band = max(4, w // 24)
        return png_rgba(w, h, lambda x, y: (r, g, b, 255)
                        if x < band or y < band or x >= w - band or y >= h - band else (0, 0, 0, 0))
    c = (w - 1) / 2.0

    def mark(x, y):
        d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
        if d <= c - 4:
            return (r, g, b, 255)
        if d <= c:
            return (r // 3, g // 3, b // 3, 255)
        return (0, 0, 0, 0)
    return png_rgba(w, h, mark)


def _shade(rgb, k):
    return tuple(max(0, min(255, int(c * k))) for c in rgb)


def card_art_png(rgb, large):
    """A card's picture: a warrior in the card's colour before a lighter
    sky, head, shoulders and (in the full picture) arms, a sword and legs."""
    w, h = (200, 240) if large else (64, 64)
    sky_top, sky_low = _shade(rgb, 1.5), _shade(rgb, 0.9)
    body, rim = _shade(rgb, 0.45), _shade(rgb, 0.25)
    skin = (236, 200, 170)
    cx = w / 2.0
    hy, hr = (h * 0.24, w * 0.13) if large else (h * 0.33, w * 0.15)

    def inside(x, y):
        if (x - cx) ** 2 + (y - hy) ** 2 <= hr ** 2:
            return "head"
        top = hy + hr * 0.9
        if large:
            if y >= top and y < h * 0.68 and abs(x - cx) <= w * 0.13 + (y - top) * 0.25:
                return "body"
            if y >= h * 0.68 and y < h * 0.97 and w * 0.02 < abs(x - cx) <= w * 0.11:
                return "body"
            if top + 6 <= y < h * 0.58 and w * 0.2 <= abs(x - cx) <= w * 0.27 - (y - top) * 0.03:
                return "body"
            if x > cx + w * 0.22 and x < cx + w * 0.26 and h * 0.12 <= y < h * 0.56:
                return "blade"
        elif y >= top and abs(x - cx) <= w * 0.16 + (y - top) * 0.6:
            return "body"
        return None

    def pixel(x, y):
        edge = max(2, w // 40)
        if x < edge or y < edge or x >= w - edge or y >= h - edge:
            return rim + (255,)
        part = inside(x, y)
        if part == "head":
            return skin + (255,)
        if part == "body":
            return body + (255,)
        if part == "blade":
            return (220, 225, 235, 255)
        t = y / float(h)
        return tuple(int(a + (b - a) * t) for a, b in zip(sky_top, sky_low)) + (255,)
    return png_rgba(w, h, pixel)


def face_art_png(rgb, sid):
    """A story character's face on transparency, 100 x 110: hair and
    shoulders in the character's colour, the face's look (default, smile,
    angry, confusing, leaving) in its eyes, brows and mouth. Its outline
    alone reads as a person, as the gallery's black silhouettes show it."""
    w, h = 100, 110
    face = sid.rsplit("_", 1)[1][:-4]
    hair, cloth, rim = _shade(rgb, 0.8), _shade(rgb, 1.15), _shade(rgb, 0.35)
    skin, ink = (236, 204, 176), (40, 28, 24)
    cx, cy, r = 50.0, 44.0, 25.0
    look = -5 if face == "leaving" else 0  # looking away

    def part(x, y):
        d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        if y >= 76 and abs(x - cx) <= 20 + (y - 76) * 1.1:
            return "cloth"
        if 62 <= y < 80 and abs(x - cx) <= 8:
            return "skin"
        if d <= r:
            if y < cy - 8 + abs(x - cx) * 0.15 or (abs(x - cx) > r - 5 and y < cy + 10):
                return "hair"
            return "skin"
        if d <= r + 3 and y < cy + 4:
            return "hair"
        return None

    def feature(x, y):
        for ex in (cx - 10 + look, cx + 10 + look):
            if abs(x - ex) <= 2 and abs(y - 44) <= 2 + (face != "smile"):
                return True
            brow_y = 36 + (0 if face != "angry" else (2 if (x - ex) * (ex - cx) < 0 else -1))
            if face == "confusing" and ex > cx:
                brow_y -= 3
            if abs(x - ex) <= 4 and brow_y <= y <= brow_y + 1:
                return True
        mx = x - cx - look
        if face == "smile":
            return abs(mx) <= 7 and abs(y - (56 - mx * mx / 14.0)) <= 1
        if face == "angry":
            return abs(mx) <= 6 and abs(y - (54 + mx * mx / 20.0)) <= 1
        if face == "confusing":
            return abs(((mx / 3.5) ** 2 + ((y - 56) / 3.0) ** 2) - 1) <= 0.45
        return abs(mx) <= 6 and 55 <= y <= 56

    def pixel(x, y):
        p = part(x, y)
        if p is None:
            return (0, 0, 0, 0)
        edge = not all(part(x + dx, y + dy) for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)))
        if edge:
            return rim + (255,)
        if p == "skin" and feature(x, y):
            return ink + (255,)
        return {"hair": hair, "cloth": cloth, "skin": skin}[p] + (255,)
    return png_rgba(w, h, pixel)


# How much of its battle picture an enemy fills: drawn at this share of the
# full size, standing on the picture's bottom edge, the enemies of a party
# stand side by side in the battle's slots, those of the back row showing
# above the heads of the front row, rather than one on another. The small
# picture of the lists keeps the full size.
ENEMY_ART_SCALE = 0.6


def enemy_art_png(sid, rgb, large):
    """An enemy's picture on transparency: a monster of the enemy's kind
    (slime, bird, beast, spirit or a standing brute) in its colour, with
    eyes, in the middle of the picture (the battle's picture standing on its
    bottom edge, its outer thirds left clear) so that the battle's slots keep
    it on the screen, clear of the item box's tab and of its neighbours."""
    w = h = 200 if large else 64
    name = sid.lower()
    kind = ("slime" if "slime" in name else "bird" if any(k in name for k in ("raven", "bird", "wyvern", "harpy"))
            else "beast" if any(k in name for k in ("wolf", "boar", "bear", "rat", "spider", "bat"))
            else "spirit" if "spirit" in name else "brute")
    body, dark = _shade(rgb, 1.1), _shade(rgb, 0.4)
    cx, cy = w / 2.0, h * 0.58
    rx, ry = w * 0.27, h * 0.26

    def shape(x, y):
        dx, dy = (x - cx) / rx, (y - cy) / ry
        if kind == "slime":
            return dy >= -1 and dy <= 0.8 and dx * dx + max(dy, 0) ** 2 * 0.3 + (min(dy, 0) ** 2) <= 1
        if kind == "bird":
            wing = abs(x - cx) < w * 0.27 and abs(y - (cy - h * 0.08) + abs(x - cx) * 0.45) < h * 0.07
            return wing or dx * dx * 2.2 + dy * dy * 1.4 <= 1
        if kind == "beast":
            torso = dx * dx + dy * dy * 2.0 <= 1
            head = ((x - (cx + rx * 0.85)) / (w * 0.12)) ** 2 + ((y - (cy - ry * 0.6)) / (h * 0.11)) ** 2 <= 1
            legs = y > cy and y < cy + ry * 1.4 and any(abs(x - (cx + k * rx)) < w * 0.04 for k in (-0.6, -0.25, 0.3, 0.65))
            return torso or head or legs
        if kind == "spirit":
            flame = dx * dx + (dy * 0.9) ** 2 <= 1 and y > cy - ry * 1.6 + abs(x - cx) * 0.9
            return flame
        torso = abs(dx) <= 0.5 - dy * 0.1 and -1.1 <= dy <= 0.9
        head = ((x - cx) / (w * 0.12)) ** 2 + ((y - (cy - ry * 1.35)) / (h * 0.11)) ** 2 <= 1
        legs = dy > 0.9 and dy < 1.5 and 0.12 < abs(dx) < 0.4
        return torso or head or legs

    eye_y = cy - ry * (1.35 if kind == "brute" else 0.6 if kind == "beast" else 0.25)
    eye_x = [cx + rx * 0.85 - w * 0.03, cx + rx * 0.85 + w * 0.04] if kind == "beast" else [cx - w * 0.07, cx + w * 0.07]
    er = max(1.5, w * 0.035)

    scale = ENEMY_ART_SCALE if large else 1.0

    def pixel(px, py):
        # The monster as drawn at full size, seen at `scale` about the middle
        # of the picture's bottom edge.
        x = w / 2.0 + (px - w / 2.0) / scale
        y = h * 0.97 + (py - h * 0.97) / scale
        for ex in eye_x:
            d = ((x - ex) ** 2 + (y - eye_y) ** 2) ** 0.5
            if d <= er * 0.5:
                return (20, 10, 10, 255)
            if d <= er:
                return (250, 240, 120, 255)
        if shape(x, y):
            near_edge = not (shape(x - 2, y) and shape(x + 2, y) and shape(x, y - 2) and shape(x, y + 2))
            return (dark if near_edge else body) + (255,)
        return (0, 0, 0, 0)
    return png_rgba(w, h, pixel)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "resourcesForLocalMode"))
    args = ap.parse_args()
    out = os.path.normpath(args.out)
    texts = os.path.join(out, "utf-8")
    os.makedirs(texts, exist_ok=True)
    images = os.path.join(out, "images")
    os.makedirs(images, exist_ok=True)
    for name, rows in T.items():
        write_csv(os.path.join(texts, name + ".csv"), schema.columns(name), rows)
    # The training competition's state and info line: no master-data
    # collection (no update time), read afresh on every visit of the room.
    write_csv(os.path.join(texts, "volatile.csv"), ["trainingCompetitionStatus", "trainingInfoLine"],
              [{"trainingCompetitionStatus": "open", "trainingInfoLine": "今週の戦技大会 開催中"}])
    wanted = set()
    for sid, colour in IMAGE_COLOUR.items():
        wanted.add(sid)
        path = os.path.join(images, sid)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            if sid in CARD_PARTS:
                f.write(card_part_png(*CARD_PARTS[sid]))
            elif sid.startswith("banner_"):
                f.write(banner_png(colour))
            elif sid.startswith("item_") and sid.endswith("_detail.png"):
                f.write(png_rgba(200, 300, item_art.detail_pixel(sid[5:-len("_detail.png")])))
            elif sid.startswith("item_") and sid.endswith("_icon.png"):
                f.write(png_rgba(64, 64, item_art.icon_pixel(sid[5:-len("_icon.png")])))
            elif sid.startswith("castle-") and sid.endswith(("_sky.png", "_castle.png", "_ground.png")):
                f.write(castle_scene_png(sid, colour))
            elif re.match(r"^(card\d+|sh\d+|esa-[a-z]+)-\d+(_l)?\.png$", sid):
                f.write(card_art_png(colour, sid.endswith("_l.png")))
            elif sid.startswith("face_"):
                f.write(face_art_png(colour, sid))
            elif sid.startswith("enemy_"):
                f.write(enemy_art_png(sid, colour, sid.endswith("_l.png")))
            elif scene_size(sid):
                f.write(scene_png(colour, *scene_size(sid)))
            else:
                f.write(png(colour))
    for folder, _, files in os.walk(images):
        for name in files:
            rel = os.path.relpath(os.path.join(folder, name), images).replace(os.sep, "/")
            if rel not in wanted:
                os.remove(os.path.join(folder, name))
    swfs = os.path.join(out, "swfs")
    os.makedirs(swfs, exist_ok=True)
    movies = set()
    for row in T["animations"]:
        movies.add(row["staticID"])
        with open(os.path.join(swfs, row["staticID"]), "wb") as f:
            f.write(movie_art.animation_file(row["staticID"], row["name"]))
    for stale in set(os.listdir(swfs)) - movies:
        os.remove(os.path.join(swfs, stale))
    print("wrote %d collections, %d pictures to %s" % (len(T), len(wanted), out))


if __name__ == "__main__":
    main()
