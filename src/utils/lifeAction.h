#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CallbackScope.h"
#include "platform/core/SeededRandom.h"
#include "platform/core/Value.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "utils/lifeGaugeMath.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// Animates the bars of the fight and exploration pages: turns a damage or a
// heal into a bar width (lifeGaugeMath), tweens the bar, shakes and tints the
// clips hit, floats damage numbers and keeps the run state's HP
// (TempStore.myHp, spArray) in step with the bars. The bar widths are the
// fight's state; pages read them back.
//
// Callbacks run from tween completions on later frames (sphealingAll's at
// once, trap's after 1 s). Every tween, timer and callback ends with `close`
// or the destruction of this object; nothing runs after that.
class lifeAction {
 public:
  using Callback = std::function<void()>;
  using Clips = std::vector<std::shared_ptr<platform::DisplayObject>>;

  static constexpr double kLayoutWidth = 640, kLayoutHeight = 960;

  // `base` is the page clip the screen-centred numbers go to. Damage jitter
  // draws from `random`.
  lifeAction(std::shared_ptr<platform::DisplayObjectContainer> base, double myHpWidth = 400, double enHpWidth = 200,
             const platform::Library& library = platform::Library::instance(),
             platform::SeededRandom& random = platform::SeededRandom::shared());
  ~lifeAction();
  lifeAction(const lifeAction&) = delete;
  lifeAction& operator=(const lifeAction&) = delete;

  // A hit on the castle: its bar loses round(d′ × 200 ÷ hp) in 2 s.
  void attack(double damage, double hp, std::shared_ptr<platform::DisplayObject> bar,
              std::shared_ptr<platform::DisplayObject> castle, Callback done);
  // A hit on one enemy clip (its `enlife.gauge`), shaken and tinted; `done`
  // at the end of the shake (1.5 s).
  void mattack(double damage, double hp, std::shared_ptr<platform::DisplayObjectContainer> enemy, Callback done,
               const std::string& kind = "");
  // A hit on every enemy: clip i takes damage i against record i's `hp`.
  // Throws platform::Error when the lists differ in length or are empty.
  void allattack(const std::vector<double>& damages, const platform::Value& enemies,
                 const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& clips, Callback done,
                 const std::string& kind = "");
  // The same for a damage already jittered by the caller (who keeps the
  // fight's state in step with the bar this way).
  void attackJittered(double jittered, double hp, std::shared_ptr<platform::DisplayObject> bar,
                      std::shared_ptr<platform::DisplayObject> castle, Callback done);
  // Hits on the party: the bar and TempStore.myHp fall together.
  void defence(double damage, double maxHp, std::shared_ptr<platform::DisplayObject> bar, const Clips& thumbs);
  // The same for a damage already jittered by the caller.
  void defenceJittered(double jittered, double maxHp, std::shared_ptr<platform::DisplayObject> bar, const Clips& thumbs);
  void mdefence(double damage, double maxHp, std::shared_ptr<platform::DisplayObject> bar, const Clips& thumbs,
                Callback done, const std::string& kind = "");
  // Heals of the party bar (capped at its full width; myHp follows it).
  void healing(std::shared_ptr<platform::DisplayObject> bar, std::shared_ptr<platform::DisplayObject> flash,
               double width, double maxHp, Callback done = nullptr);
  void healingWalk(std::shared_ptr<platform::DisplayObject> bar, double width, double maxHp);
  void enhealing(std::shared_ptr<platform::DisplayObject> bar, std::shared_ptr<platform::DisplayObject> flash,
                 double width, double maxWidth, Callback done = nullptr);
  void sphealing(std::shared_ptr<platform::DisplayObject> bar, std::shared_ptr<platform::DisplayObject> flash,
                 double width, Callback done = nullptr);
  // Each member record holds `gauge` and `back` clips and its slot `num`;
  // a full bar shows "on" on both; spArray[num] takes the new width.
  struct SpMember {
    std::shared_ptr<platform::MovieClip> gauge;
    std::shared_ptr<platform::MovieClip> back;
    size_t num = 0;
  };
  void sphealingAll(const std::vector<SpMember>& members, std::shared_ptr<platform::DisplayObject> flash,
                    double amount, Callback done = nullptr);
  // Trap damage (exact, or jittered); `done` 1 s after the call.
  void trap(std::shared_ptr<platform::DisplayObject> bar, double damage, double maxHp, bool exact = false,
            Callback done = nullptr);
  void spMove(std::shared_ptr<platform::DisplayObject> bar, double width);

  // A damage number on the clip (centred on it) or on the page (centred on
  // the layout), shown and faded in 1.5 s.
  void BattleDisplayDamagePoint(double value, platform::DisplayObjectContainer& target, double offset);
  void BattleDisplayDamagePointArray(const std::vector<double>& values,
                                     const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& targets,
                                     double offset);

  // Ends every tween and callback of this object and removes the damage
  // numbers still showing (idempotent).
  void close();

  static std::vector<SymbolUse> symbolUses();

  // A snapshot of a clip: the clip drawn into a transparent bitmap of its
  // size (smoothed), shown by a new sprite added to `parent` at the clip's
  // position; the clip itself is hidden.
  struct Snapshot {
    std::shared_ptr<platform::Sprite> sprite;
    std::shared_ptr<platform::BitmapData> picture;
  };
  static Snapshot convertToBmp(platform::DisplayObject& clip, platform::DisplayObjectContainer& parent);

 private:
  // Stops the object's tweens and, with `remove`, takes it off its parent.
  static void deleteTweens(platform::DisplayObject& object, bool remove);
  // Takes a damage number and its snapshot away, releasing the bitmap.
  static void deleteDisplayDamage(platform::DisplayObject& number, const Snapshot& shot);
  double randomDamagePoint(double damage) { return lifeGaugeMath::jitter(damage, random_); }
  void BattleDisplayDamagePointBase(double value, double offset);
  void showNumber(std::shared_ptr<platform::MovieClip> number, platform::DisplayObjectContainer& parent);
  void checkLifeBar(platform::DisplayObject& bar, double maxHp);
  void moveBar(platform::DisplayObject& bar, double width, double seconds, Callback done);
  void shakeEnemy(platform::DisplayObject& clip, const std::string& kind, Callback done);
  void flash(platform::DisplayObject& clip, bool sp);
  std::shared_ptr<platform::MovieClip> damageClip(double value);
  Callback guarded(Callback f);

  std::shared_ptr<platform::DisplayObjectContainer> base_;
  double my_hp_width;
  double en_hp_width;
  const platform::Library& library_;
  platform::SeededRandom& random_;
  platform::CallbackScope scope_;
  std::vector<std::weak_ptr<platform::DisplayObject>> numbers_;
};

}  // namespace qwd
