#include "view/under/gacha/drawResultParams.h"

#include "models/TempStore.h"

namespace qwd {

namespace {
std::vector<CardObject>& pendingCards() {
  static std::vector<CardObject> cards;
  return cards;
}
}  // namespace

platform::Record drawResultParams::toRecord() const {
  platform::Record r{{"mode", mode}, {"timesToPlay", timesToPlay}, {"replay", replay}};
  if (setting)
    r.set("setting", platform::Record{{"label", setting->label}, {"number", setting->number}, {"lotSID", setting->lotSID}});
  return r;
}

drawResultParams drawResultParams::fromRecord(const platform::Record& record) {
  drawResultParams p;
  const platform::Value v(record);
  p.mode = v["mode"].textOr("");
  p.timesToPlay = static_cast<int>(v["timesToPlay"].numberOr(0));
  p.replay = v["replay"].isFlag() && v["replay"].asFlag();
  const platform::Value& s = v["setting"];
  if (s.isRecord())
    p.setting = dataController::AreaGachaSetting{s["label"].textOr(""), static_cast<int>(s["number"].numberOr(0)),
                                                 s["lotSID"].textOr("")};
  return p;
}

void drawResultParams::handOn() const {
  TempStore::setParamsForNextPage(toRecord());
  pendingCards() = gachaDataArray;
}

drawResultParams drawResultParams::take() {
  drawResultParams p = fromRecord(TempStore::getParamsFromPrevPage());
  p.gachaDataArray = std::move(pendingCards());
  pendingCards().clear();
  return p;
}

void drawResultParams::resetClassState() { pendingCards().clear(); }

}  // namespace qwd
