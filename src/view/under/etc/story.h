#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "models/app/AppearanceGroup.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "view/setup/PageController.h"

namespace qwd {

class slideBar;
class soundUtil;

// Page ("etc", 5), the character gallery (登場人物), on the clip `storyPage`.
// One panel `area_list_btn` per area reached (the first area always, then
// every area with a cleared route), on a strip that slides a panel at a
// time (slideBar, memory `etc.story_num`). On the panel shown the
// characters of that area's story events stand on its map, the groups drawn
// from the highest `num` down so that the first event's lies on top; those
// of unplayed events are solid black and inert, except the characters
// ALWAYS_SHOWN. A press on a shown character opens its profile over the
// page with both menus slid out.
//
// The characters of the starting panel load at once; after each move they
// load 1.1 s later, and a load that ends after the player has moved on is
// dropped. A map or a character picture that cannot be loaded leaves that
// panel empty and the others as they are; nothing waits for ever. Leaving
// while pictures load is safe: every continuation ends with the visit.
class story final : public PageController {
 public:
  static constexpr const char* TITLE = "登場人物";
  static constexpr const char* BACK_LABEL = "戻る";
  // Characters shown in full and openable whatever their event.
  static constexpr const char* NESTERU = "nesteru";
  static constexpr const char* RADIOS = "radios";
  static constexpr double PANEL_STEP = 554;  // a panel's width and the 15 px between panels
  static constexpr double PANEL_GAP = 15;
  static constexpr double MAP_WIDTH = 520, MAP_HEIGHT = 368;
  static constexpr int64_t LOAD_DELAY_MS = 1100;
  static constexpr double FADE_SECONDS = 1;

  story(Clip clip, dataController* facade, PageShell& game);
  ~story() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  // The black rule: whether a character of a group is shown in full (and
  // opens its profile).
  static bool shownInFull(const AppearanceGroup& group, const std::string& staticID);
  // The groups in drawing order: `num` from the highest down.
  static std::vector<AppearanceGroup> drawingOrder(std::vector<AppearanceGroup> groups);

  static std::span<const SymbolUse> symbolUses();

  // For those who look.
  struct Drawn {
    std::string staticID;
    size_t panel;
    bool full;
    std::shared_ptr<platform::Sprite> clip;
  };
  const std::vector<Drawn>& drawn() const { return drawn_; }
  const std::vector<std::shared_ptr<platform::MovieClip>>& panels() const { return panels_; }
  const slideBar* bar() const { return bar_.get(); }
  bool ready() const { return ready_; }
  const std::shared_ptr<platform::MovieClip>& profile() const { return profile_; }

 private:
  struct Offered {
    double area_num;
    std::string name;
    std::shared_ptr<platform::BitmapData> map;  // null: it could not be loaded
  };
  void loadMaps();
  void showPanels();
  void moved(int panel);
  void loadCharacters(size_t panel);
  void drawCharacters(size_t panel, const std::vector<AppearanceGroup>& groups);
  void removeCharacters();
  void openProfile(const AppearanceGroup::Appearance& who);
  void closeProfile();
  static int storyNum();
  static void setStoryNum(int panel);

  std::unique_ptr<soundUtil> sound_;
  std::vector<Offered> offered_;
  std::vector<std::shared_ptr<platform::MovieClip>> panels_;
  std::vector<Drawn> drawn_;
  std::unique_ptr<slideBar> bar_;
  std::shared_ptr<platform::Shape> mask_;
  std::shared_ptr<platform::MovieClip> profile_;
  bool ready_ = false;
};

}  // namespace qwd
