/*
 * Ties the library's symbol names to the C++ classes that run their timelines, and collects the
 * children and labels those timelines rely on. The two functions are independent: `bindAll`
 * changes the library it is given, while `symbolUses` only builds a list. A new movie therefore
 * needs a binding here and, where its children are to be declared, an entry in the list as well.
 */
#include "movies/movieTimelines.h"

#include "movies/a_gachaMovie.h"
#include "movies/a_gachaMovieLow.h"
#include "movies/battleClear.h"
#include "movies/eventTitleMc.h"
#include "movies/gachaMovie.h"
#include "movies/gachaMovieLow.h"
#include "movies/kakuseiMc.h"
#include "movies/kakuseiMcLow.h"
#include "movies/kamif.h"
#include "movies/kamif_p.h"
#include "movies/kgachaMovie.h"
#include "movies/kgachaMovieLow.h"
#include "movies/levelUpEvent.h"
#include "movies/mapMc.h"
#include "movies/missionClear_colosseo.h"
#include "movies/missionClear_dungeon.h"
#include "movies/missionClear_road.h"
#include "movies/mixGaugeBar.h"
#include "movies/mixMc.h"
#include "movies/mixMcLow.h"
#include "movies/openNextArea.h"
#include "movies/openNextQuest.h"
#include "movies/openNextTournament.h"
#include "movies/params2.h"
#include "movies/castleAttackClip.h"
#include "movies/castle_flag.h"
#include "movies/effectClip.h"
#include "movies/skill_smork.h"

namespace qwd {

// The string is the symbol's name in the library and need not equal the class name, so renaming a
// class must leave the string alone.
void movieTimelines::bindAll(platform::Library& library) {
  library.bind<gachaMovie>("gachaMovie");
  library.bind<gachaMovieLow>("gachaMovieLow");
  library.bind<kgachaMovie>("kgachaMovie");
  library.bind<kgachaMovieLow>("kgachaMovieLow");
  library.bind<a_gachaMovie>("a_gachaMovie");
  library.bind<a_gachaMovieLow>("a_gachaMovieLow");
  library.bind<mixMc>("mixMc");
  library.bind<mixMcLow>("mixMcLow");
  library.bind<mixGaugeBar>("mixGaugeBar");
  library.bind<skill_smork>("skill_smork");
  library.bind<castle_flag>("castle_flag");
  // Two symbols share this class, each through its own binding.
  library.bind<castleAttackClip>("castleStoneMc");
  library.bind<castleAttackClip>("castle_attack_ladder");
  library.bind<kakuseiMc>("kakuseiMc");
  library.bind<kakuseiMcLow>("kakuseiMcLow");
  library.bind<battleClear>("battleClear");
  library.bind<openNextQuest>("openNextQuest");
  library.bind<openNextTournament>("openNextTournament");
  library.bind<missionClear_colosseo>("missionClear_colosseo");
  library.bind<missionClear_dungeon>("missionClear_dungeon");
  library.bind<missionClear_road>("missionClear_road");
  library.bind<openNextArea>("openNextArea");
  library.bind<levelUpEvent>("levelUpEvent");
  library.bind<eventTitleMc>("eventTitleMc");
  library.bind<kamif>("kamif");
  library.bind<kamif_p>("kamif_p");
  library.bind<mapMc>("mapMc");
  library.bind<params2>("params2");
  // These effects also share one class, so another effect of the same kind needs only its name
  // added to the list.
  for (const char* effect : {"mixExcellentMc", "mixLevelUpFlash", "skillUpLogo", "kakuseiBattleSkillMc", "kakuseiSiegeSkillMc"})
    library.bind<effectClip>(effect);
}

std::vector<SymbolUse> movieTimelines::symbolUses() {
  std::vector<SymbolUse> uses;
  // Only the classes named here are asked for their uses. mixMc's list already brings in mixMcLow,
  // the gauge bar and the skill effect. The lists are joined in this order without removing
  // duplicates.
  for (auto list : {gachaMovie::symbolUses(), mixMc::symbolUses(), kakuseiMc::symbolUses(), ResultMovie::symbolUses(),
                    levelUpEvent::symbolUses(), params2::symbolUses()})
    uses.insert(uses.end(), list.begin(), list.end());
  // Static storage keeps these arrays valid after the return, should an entry refer to them rather
  // than copy them.
  static constexpr std::string_view kStart[] = {"start"};
  static constexpr ChildUse kFlag[] = {{"flg", ChildKind::Clip, kStart}};
  static constexpr ChildUse kMap[] = {{"map_base.img", ChildKind::Container}};
  uses.push_back({"eventTitleMc", kFlag});
  uses.push_back({"mapMc", kMap});
  // These two are listed by name alone, with no children.
  uses.push_back({"kamif"});
  uses.push_back({"kamif_p"});
  return uses;
}

}  // namespace qwd
