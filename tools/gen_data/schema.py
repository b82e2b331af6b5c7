"""Column lists of the bundled master-data collections.

Each collection is a list of (column, kind) pairs in CSV header order.  Kinds:

  text            plain text
  num             number (empty cell reads as 0)
  flag            number 0 or 1
  truetext        the text "true" or anything else
  idx1            position counted from 1
  date            "YYYY-MM-DD hh:mm:ss" or empty
  numlist         inside of a JSON array, e.g. 120,340
  ("ref", c)      staticID of a row of collection c, or empty
  ("refs", c)     comma list of staticIDs of collection c
  ("texts",)      comma list of plain texts

Both the generator and the checker read this table, so a header is written and
checked from one place.
"""

T, N, F, TT, I1, D, NL = "text", "num", "flag", "truetext", "idx1", "date", "numlist"


def R(c):
    return ("ref", c)


def RS(c):
    return ("refs", c)


TX = ("texts",)

GROUP_KEYS = ["ESA", "ESA2", "N", "HN", "R", "HR", "SR", "SSR", "SH"]
GROWTH_TYPES = ["Regular", "FastSlow", "SlowFast"]
LOT_GROUPS = ["ESA1", "ESA2", "N", "HN", "R", "HR", "SR", "SSR", "SH"]


def _growth():
    cols = [("level", N)]
    for stem in ("expOf", "expTotalOf"):
        for key in GROUP_KEYS:
            for gt in GROWTH_TYPES:
                cols.append((stem + gt + key, N))
    return cols


def _trade():
    cols = [("staticID", T), ("availableCount", N), ("name", T), ("description", T),
            ("iconImageSIDOfItemsToGet", R("images")), ("detailImageSIDOfItemsToGet", R("images"))]
    for i in range(1, 14):
        sfx = "" if i == 1 else str(i)
        cols += [("itemTypeSIDToGet" + sfx, R("itemtypes")), ("quantityToGet" + sfx, N)]
    for i in range(1, 4):
        cols += [("itemTypeSIDRequired%d" % i, R("itemtypes")), ("quantity%d" % i, N)]
    return cols


COLLECTIONS = {
    "config": [(c, N) for c in (
        "trapFindFirst", "trapFindDelta", "boxOpenFirst", "boxOpenDelta", "probOfExcellent",
        "effOfExcellent")] + [(c, T) for c in (
            "startOfBonusTime1", "endOfBonusTime1", "startOfBonusTime2", "endOfBonusTime2")] + [
        (c, N) for c in (
            "healingBasicPoint", "enhealingBasicPoint", "enHealingPercent", "enSpAttackPercent",
            "avoidPercent", "enavoidPercent", "skillAtBase", "skillAtPlusNum",
            "staminaFilledPerInterval", "millisecondsForUpdatingStamina",
            "thresholdOfAgilityToBeFastThiefAttack", "effOfSameAttribute", "lastChapter")],
    "images": [("staticID", T), ("name", T), ("chapter", N), ("updatedStr", D)],
    "animations": [("staticID", T), ("name", T), ("chapter", N), ("updatedStr", D)],
    "itemtypes": [
        ("staticID", T), ("name", T), ("num", N), ("orderNumber", N), ("effect", T),
        ("rankWhereThisAppear", N), ("probsOfGettingStr", T), ("price", N), ("howToGet", T),
        ("isAvailableForUse", TT), ("jobSIDsWhoCanUseThisStr", RS("jobs")),
        ("availableScenesStr", TX), ("description", T), ("functionToEffect", T),
        ("argument1", T), ("argument2", T), ("iconImageSID", R("images")),
        ("detailImageSID", R("images"))],
    "trades": _trade(),
    "chapters": [("staticID", T), ("name", T), ("labelOfAreaGacha", T), ("outlineText", T),
                 ("storyEventSIDsStr", RS("storyevents")), ("imageSID", R("images"))],
    "lots": [("staticID", T), ("name", T)] + [("ratioOf" + g, N) for g in LOT_GROUPS]
            + [("cardSIDsOf" + g, RS("cards")) for g in LOT_GROUPS],
    "fortunes": [("staticID", T), ("name", T), ("itemSIDsToGetStr", RS("items")),
                 ("ratiosOfItemsToDropStr", NL), ("probToDropCard", N),
                 ("lotSIDToPickCard", R("lots")), ("numberOfTrialsToLot", N), ("expInitial", N),
                 ("maxUserLevelOfMaxEff", N), ("eff99", N)],
    "sceneevents": [("staticID", T), ("name", T), ("sceneType", T), ("indexOnSceneType", I1),
                    ("appearanceSID", R("appearances")), ("x", N), ("y", N), ("text", T),
                    ("funcName", T), ("prob", N), ("isForEndlessEvent", TT)],
    "presents": [("staticID", T), ("weekday", T), ("itemSID", R("items")),
                 ("sceneEventSID", R("sceneevents"))],
    "attacksofenemy": [("staticID", T), ("name", T), ("motionAnimSID", R("animations")),
                       ("soundActClass", T), ("soundSufferedClass", T), ("isSp", N)],
    "enemies": [
        ("staticID", T), ("name", T), ("areaSIDsStr", RS("areas")), ("imageSID", R("images")),
        ("imageDetailSID", R("images")), ("expToGet", N), ("isForwardPositionBool", F),
        ("attribute", T), ("job", T), ("hp", N), ("attackOfEnemySID", R("attacksofenemy")),
        ("attackSpOfEnemySID", R("attacksofenemy")), ("winSe", T), ("power", N),
        ("powerSp", N), ("defence", N), ("agility", N), ("piety", N), ("luck", N),
        ("level", N), ("variety", T), ("moneyToGet", N), ("poison", T), ("paralysis", T),
        ("description", T)],
    "partiesofenemy": [("staticID", T), ("name", T)]
                      + [("enemySID%d" % i, R("enemies")) for i in range(1, 7)]
                      + [("fortuneSID", R("fortunes"))],
    "battles": [("staticID", T), ("name", T), ("staminaNeeded", N),
                ("imageSIDsOfBackgroundStr", RS("images")),
                ("partiesOfEnemyToBeSeenStr", RS("partiesofenemy")), ("battleSound", T)],
    "areas": [("staticID", T), ("name", T), ("index", I1), ("imageSID", R("images")),
              ("imageSIDsOfInitialMovieStr", RS("images")), ("movieSoundClass", T),
              ("mainBgmClass", T)],
    "challenges": [("staticID", T), ("name", T), ("weekday", T), ("difficulty", N),
                   ("staminaNeeded", N), ("attribute", T)]
                  + [("partyOfEnemySIDAsBoss%d" % i, R("partiesofenemy")) for i in (1, 2, 3)]
                  + [("fortuneSIDForBoss%d" % i, R("fortunes")) for i in (1, 2, 3)],
    "colosseos": [("staticID", T), ("challengeSID", R("challenges")), ("indexInDay", N),
                  ("partiesOfEnemyToBeSeenStr", RS("partiesofenemy"))],
    "traps": [("staticID", T), ("name", T), ("typeNumber", N), ("level", N), ("rank", N)],
    "itemholders": [("staticID", T), ("name", T), ("form", T), ("typeNumber", N),
                    ("level", N), ("rank", N),
                    ("partySIDsOfEnemiesAsPunishmentStr", RS("partiesofenemy")),
                    ("probsOfEncounteringEachPartyOfEnemiesStr", NL),
                    ("imageSID", R("images"))],
    "missions": [
        ("staticID", T), ("name", T), ("placeSID", R("places")), ("number", N),
        ("numOfTasks", N), ("imageSIDsOfBackgroundStr", RS("images")),
        ("partiesOfEnemyToBeSeenStr", RS("partiesofenemy")),
        ("partyOfEnemyAsBossStr", R("partiesofenemy")),
        ("partyOfEnemyAsSpareBossStr", R("partiesofenemy")), ("movieOfBossStr", T),
        ("animationSIDOfBoss", R("animations")), ("soundOfBossStr", T),
        ("trapSIDsStr", RS("traps")), ("itemHolderSIDsStr", RS("itemholders"))]
        + [("fortuneSIDOfBoxRank%d" % i, R("fortunes")) for i in range(1, 8)]
        + [("fortuneSIDOfSoldierRank%d" % i, R("fortunes")) for i in range(1, 8)],
    "castles": [
        ("staticID", T), ("name", T), ("placeSID", R("places")), ("staminaNeeded", N),
        ("expToGet", N), ("battleSound", T), ("attackSound", T), ("winSound", T),
        ("loseSound", T), ("imageSIDOfMap", R("images")), ("imageSIDOfSky", R("images")),
        ("backCoordinateStr", NL), ("imageSIDOfCastle", R("images")), ("imgCoordinateStr", NL),
        ("imageSIDOfGround", R("images")), ("frontBackCoordinateStr", NL), ("flagsStr", NL),
        ("topo", T), ("hp", N), ("wp", T), ("se", T), ("power", N), ("defence", N),
        ("eventMov", T), ("probToDropCard", N), ("lotSIDToPickCard", R("lots")),
        ("numOfCardsToPick", N), ("itemSIDsToGetStr", RS("items")),
        ("ratiosOfItemsToDropStr", NL)],
    "routes": [("staticID", T), ("name", T), ("areaSID", R("areas")), ("numInArea", N),
               ("prevAreaSID", R("areas")), ("nextAreaSID", R("areas")),
               ("placeSIDsToTraceStr", RS("places"))],
    "routerels": [("routeSID", R("routes")), ("prevRouteSID", R("routes")),
                  ("nextRouteSID", R("routes"))],
    "places": [
        ("staticID", T), ("name", T), ("areaSID", R("areas")), ("numInArea", N), ("type", T),
        ("buttonsToDisplayStr", NL), ("topImg", R("images")), ("baseBackImg", R("images")),
        ("coordinateStr", NL), ("cityBackImg", R("images")), ("barBackImg", R("images")),
        ("sceneEventSIDAsBar", R("sceneevents")), ("minLevelInBar", N), ("maxLevelInBar", N),
        ("crystalsToGet", N), ("moneyToGet", N), ("probToHappen", N), ("ratioOfEnemy", N),
        ("ratioOfBox", N), ("ratioOfUnknown", N), ("lotSIDToPickCard", R("lots")),
        ("ratioOfRareCard", N), ("ratioOfFriends", N), ("probOfTrapBox", N),
        ("fortuneSIDOfBox", R("fortunes")), ("eventMov", T), ("missionMov", T),
        ("fortuneSIDForFirstBoss", R("fortunes")), ("canTrapByUser", TT),
        ("rankOfTrapForEnemies", N), ("staminaNeeded", N), ("description", T)],
    "gestures": [("staticID", T), ("name", T), ("pathStr", NL)],
    "attacks": [("staticID", T), ("name", T), ("description", T),
                ("motionAnimSID", R("animations")), ("soundActClass", T),
                ("soundSufferedClass", T), ("isSp", N), ("gestureSID", R("gestures")),
                ("rarityOfCard", T), ("typeOfAction", T)],
    "jobs": [("staticID", T), ("name", T), ("baseParamName", T), ("effOfPower", N),
             ("effOfDefence", N)],
    "titles": [("staticID", T), ("name", T), ("jobSID", R("jobs")), ("rarity", T)],
    "ranks": [("name", T), ("jobSID", R("jobs")), ("rankNum", T)],
    "items": [("staticID", T), ("name", T), ("itemTypeSID", R("itemtypes")), ("quantity", N),
              ("mcStr", T)],
    "combinedattacks": [("staticID", T), ("name", T), ("description", T),
                        ("motionAnimSID", R("animations")), ("soundActClass", T),
                        ("soundSufferedClass", T), ("gestureSID", R("gestures")),
                        ("jobSIDOfCard", T), ("typeOfAction", T)],
    "partyattacks": [("staticID", T), ("name", T), ("description", T), ("motionClass", T),
                     ("motionLowClass", T), ("soundActClass", T), ("soundSufferedClass", T),
                     ("isSp", N), ("gestureSID", R("gestures")), ("rarityOfCard", T),
                     ("typeOfAction", T)],
    "cards": [
        ("staticID", T), ("name", T), ("imageSID", R("images")),
        ("imageDetailSID", R("images")), ("frameLabelOfIcon", T), ("description", T),
        ("attribute", T), ("growthType", T), ("rarity", T), ("jobSID", R("jobs")),
        ("baseExpToGive", N), ("effOfPrice", N), ("cost", N), ("maxLevelOfThisRank", N),
        ("maxLevelOfThisRace", N), ("atTime", N), ("attackSID", R("attacks")),
        ("attackSpSID", R("attacks")), ("combinedAttackSID", R("combinedattacks")),
        ("skillLevelMax", N), ("motionClassOfGuard", T), ("partyAttackSID", R("partyattacks")),
        ("partyAttackSpSID", R("partyattacks")), ("partySkillLevelMax", N), ("rankNum", N),
        ("indexOnSupporters", N), ("hpMin", N)]
        + [(s + mm, N) for s in ("agility", "strength", "vitality", "intelligence", "luck",
                                 "piety") for mm in ("Min", "Max")],
    "cardrels": [("staticID", R("cards"))]
                + [("cardSID%dToEvolve" % i, R("cards")) for i in range(1, 6)]
                + [("nextCardSID", R("cards"))],
    "growth": _growth(),
    "growthofuser": [("level", N), ("expDiffNeededForNext", N), ("expTotalNeededForNext", N),
                     ("capacityOfCost", N), ("staminaMax", N), ("friendListMax", N)],
    "guides": [("placeSID", R("places"))] + [("text%d" % i, T) for i in range(1, 9)]
              + [("face%d" % i, T) for i in range(1, 9)],
    "tips": [("staticID", T), ("areaSIDsStr", RS("areas")), ("category", T)]
            + [("line%d" % i, T) for i in range(1, 9)] + [("face%d" % i, T) for i in range(1, 9)],
    "appearances": [("staticID", T), ("name", T), ("imageSID", R("images")),
                    ("imageSIDOfSmile", R("images")), ("imageSIDOfAngry", R("images")),
                    ("imageSIDOfConfusing", R("images")), ("imageSIDOfLeaving", R("images")),
                    ("coordinateStr", NL), ("sizeStr", NL)]
                   + [("description%d" % i, T) for i in range(1, 6)],
    "talks": [("staticID", T), ("name", T), ("characterSIDToTalk", R("appearances"))],
    "speeches": [("talkSID", R("talks")), ("speechNumber", N), ("baloonType", T), ("face", T),
                 ("text", T), ("hasButtonsToAnswer", F), ("typeOfBackground", T),
                 ("functionNameAsYes", T), ("functionNameAsNo", T), ("argumentOfFunction", N),
                 ("x", N), ("y", N), ("numOfPageToTrans", N), ("effectTypeOfTransition", T),
                 ("categoryOfPageToTrans", T)],
    "storyevents": [
        ("staticID", T), ("name", T), ("indexInTheType", I1), ("placeSID", R("places")),
        ("sceneType", T), ("sceneEventSID", R("sceneevents")), ("isOpenedByDefaultBool", F),
        ("movieNameToPlay", T), ("animationSIDToPlay", R("animations")),
        ("placeSIDsNeededToBeCleared", RS("places")),
        ("placeSIDClearedAsSameAsPlayed", R("places")), ("talkSIDToPlay", R("talks")),
        ("battleSIDToGo", R("battles")), ("appearanceSIDsStr", RS("appearances")),
        ("routeSIDToBeOpened", R("routes")), ("placeSIDsToBeCleared", RS("places")),
        ("sceneEventSIDAsSupportCharacter", R("sceneevents")),
        ("appearanceSIDsToBeUpdatedDesc", RS("appearances")), ("indexesOfDescStr", NL),
        ("chapterToCome", N), ("cardSIDAsPrerequisite", R("cards")), ("trustPointsToAdd", N),
        ("itemSIDAsPrerequisite", R("items")), ("itemSIDToReceive", R("items")),
        ("datetimeToEnableStr", D), ("datetimeToDisableStr", D)],
    "storyeventrels": [("eventSID", R("storyevents")),
                       ("eventSIDsConditionalToPlayStr", RS("storyevents")),
                       ("eventSIDsToBeOpenedStr", RS("storyevents")),
                       ("eventSIDsToBePlayedStr", RS("storyevents"))],
    "newcommers": [("orderOfBanner", N), ("imageSIDOfBanner", R("images")),
                   ("imageSIDOfCardDetail", R("images"))],
    "trainings": [("staticID", T), ("category", T), ("typeOfTraining", T), ("name", T),
                  ("description", T), ("staminaToConsume", N), ("itemSIDToGet", R("items")),
                  ("numOfTasks", N), ("raritiesStrOfGestures", TX), ("ratioOfTransparent", N)],
    "tasks": [
        ("staticID", T), ("name", T), ("difficulty", N), ("typeName", T), ("variation", N),
        ("description", T), ("rulesToRotateAndReset", T),
        ("eventSIDsAsPrerequisiteStr", RS("storyevents")), ("itemSIDAsIncentive", R("items")),
        ("lotSIDAsIncentive", R("lots")), ("timesToDrawLot", N), ("descOfRequirements", T),
        ("logicToJudge", T), ("eventSIDsAsRequirements", RS("storyevents")),
        ("placeSIDAsSubject", R("places")), ("enemySIDAsSubject", R("enemies")),
        ("itemTypeSIDAsSubject", R("itemtypes")), ("raritiesAsSubjectStr", TX),
        ("cardSIDsAsSubjectStr", RS("cards")), ("typeOfEmployment", T),
        ("attackSIDsAsSubjectStr", RS("attacks")), ("attributeAsSubject", T),
        ("jobSIDAsSubject", R("jobs")), ("targetLevel", N), ("targetNumber", N),
        ("datetimeToEnableStr", D), ("datetimeToDisableStr", D)],
    "taskrels": [("taskSID", R("tasks")), ("taskSIDsAsPrerequisiteStr", RS("tasks"))],
    "labels": [("filePath", T), ("ja_JP", T), ("en_US", T), ("fr_FR", T)],
    "coattacks": [("staticID", T), ("name", T), ("cardSIDsToCooperateStr", RS("cards")),
                  ("gestureSIDToCommand", R("gestures")), ("imageSIDOfEffect", R("images"))],
    "updates": [("staticID", T), ("updatedStr", D)],
}

# How each collection keys its rows ("staticID" column, a derived key, or none).
KEY_OF = {
    "config": None, "ranks": None, "routerels": None, "cardrels": None, "taskrels": None,
    "storyeventrels": None, "growth": "level", "growthofuser": "level", "guides": "placeSID",
    "speeches": "talkSID", "newcommers": "orderOfBanner", "labels": None,
}

# Collections whose key may repeat (the dictionary keeps the last row).
KEY_MAY_REPEAT = {"speeches", "guides"}


def columns(name):
    return [c for c, _ in COLLECTIONS[name]]


def key_column(name):
    return KEY_OF.get(name, "staticID")
