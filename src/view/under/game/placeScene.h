#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/CallbackScope.h"
#include "platform/display/MovieClip.h"
#include "view/under/game/EventProcessor.h"

namespace platform {
class Bitmap;
}

namespace qwd {

class Image;
class PageShell;
class commentUtil;
class dataController;
class gameMenuController;
struct PlaceObject;

// What the place pages of a town (the city gate, the tavern, the base camp,
// the thieves' guild, the training room) set up and take down alike: the
// comment box that shows their dialogs and their event's talk, the event
// player of the place's scene, the place picture at the back of the scene's
// room and the place menu with the page's own button marked. The page owns
// it and passes its page scope, through which everything here binds.
class placeScene {
 public:
  struct Setting {
    const char* room;       // the page clip's child that holds the picture and the talker
    const char* sceneName;  // the scene whose event plays
    int menuMark;           // the place menu's button of this page
    bool dialogsOverMenus;  // dialogs on the menu layer instead of the page clip
    bool sceneComment;      // the event player shows the scene's comment
    bool menuAfterEvent;    // the end of an event sets the place menu up anew and plays the scene's next event
  };

  // Makes the comment box and the event player (with the page's `handlers`);
  // nothing shows yet.
  placeScene(platform::CallbackScope& scope, std::shared_ptr<platform::MovieClip> clip, dataController* facade,
             PageShell& game, const Setting& setting, EventProcessor::Handlers handlers = {});
  ~placeScene();
  placeScene(const placeScene&) = delete;
  placeScene& operator=(const placeScene&) = delete;

  // The place menu stands on `place` with the page's button marked.
  void standOnMenu(const PlaceObject& place);
  // Loads the place's picture to the back of the room (PageWiring::
  // backPicture, logged as `what`), then `shown` runs.
  void showPicture(const std::shared_ptr<Image>& image, const std::string& what, std::function<void()> shown);
  // Puts the library's picture `symbol`, smoothed, into the room at once.
  void showPicture(const std::string& symbol);
  // Plays the scene's event; with `menuAfterEvent`, each event's end plays
  // the one due next.
  void runEvent();
  // Takes down the event player, the dialog, the picture and the menu.
  void close();

  commentUtil& comment() const { return *comment_; }
  EventProcessor& events() const { return *events_; }
  std::shared_ptr<platform::DisplayObjectContainer> room() const;

 private:
  void rebuildMenu();

  platform::CallbackScope& scope_;
  std::shared_ptr<platform::MovieClip> clip_;
  dataController* facade_;
  PageShell& game_;
  Setting setting_;
  std::unique_ptr<commentUtil> comment_;
  std::unique_ptr<EventProcessor> events_;
  std::unique_ptr<gameMenuController> menu_;
  std::shared_ptr<platform::Bitmap> picture_;
};

}  // namespace qwd
