#pragma once

#include <memory>
#include <string_view>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace qwd {

class GameShell;
class MenuFacade;
class under_menu_ui;
class up_menu_ui;

// The two menu bars on the shell's menu layer: which pages show them, the
// highlighted tab of the bottom bar and their slides (1 s, exponential
// ease-out). The top bar's clip and controller live in the shell's public
// `upMenu` and `up_menu_class`, shared with it; the references and the
// layer must outlive the bars.
class MenuBars {
 public:
  MenuBars(std::shared_ptr<platform::Sprite> menuLayer, std::shared_ptr<platform::MovieClip>& upMenu,
           std::shared_ptr<up_menu_ui>& upMenuClass, GameShell& shell);
  ~MenuBars();
  MenuBars(const MenuBars&) = delete;
  MenuBars& operator=(const MenuBars&) = delete;

  // The bars for a page of `category`: none for "up" (the bottom bar goes;
  // a top bar made before stays), otherwise both, made on first need.
  // Returns true when the bottom bar was made now.
  bool showFor(std::string_view category, MenuFacade* facade);
  // Moves every tab of the bottom bar to "out" and the tab of `category`
  // to "over" (when the bottom bar exists).
  void highlightTab(std::string_view category);

  // Each slide acts only when its bar exists.
  void outUp();
  void inUp();
  void outUnder();
  void inUnder();

  const std::shared_ptr<platform::MovieClip>& under() const { return under_; }
  under_menu_ui* underClass() const { return underClass_.get(); }

 private:
  void slide(platform::DisplayObject& menu, double y);

  std::shared_ptr<platform::Sprite> menuLayer_;
  std::shared_ptr<platform::MovieClip>& up_;
  std::shared_ptr<up_menu_ui>& upClass_;
  GameShell& shell_;
  std::shared_ptr<platform::MovieClip> under_;
  std::shared_ptr<under_menu_ui> underClass_;
};

}  // namespace qwd
