#pragma once

#include <string>
#include <vector>

#include "models/NoticeDialogMaker.h"
#include "models/io/LocalKVS.h"
#include "platform/display/Library.h"
#include "platform/media/RecordingSoundBackend.h"
#include "platform/media/Sounds.h"
#include "platform/display/Sprite.h"
#include "platform/store/DataDirectory.h"
#include "utils/GameShell.h"
#include "utils/commentUtil.h"
#include "support/StageFixture.h"
#include "support/TempDir.h"

namespace testsupport {

// A shell that records what dialogs and menus ask of it; the notice dialogs
// it makes are real dialogs that serve their page changes through it.
class RecordingShell : public qwd::GameShell, public qwd::NoticeDialogMaker {
 public:
  struct PageRequest {
    double num;
    std::string transition;
    std::string category;
  };
  std::vector<PageRequest> pages;
  std::vector<std::function<void()>> retries;
  int hides = 0;
  int shows = 0;
  std::shared_ptr<platform::Sprite> sns = std::make_shared<platform::Sprite>();

  using qwd::GameShell::autoPageChange;
  void autoPageChange(double num, const std::string& transition, const std::string& category) override {
    pages.push_back({num, transition, category});
  }
  void loadingOut(std::function<void()> retry) override { retries.push_back(std::move(retry)); }
  void hideLoading() override { ++hides; }
  void showLoading() override { ++shows; }
  platform::DisplayObjectContainer& snsLayer() override { return *sns; }
  std::shared_ptr<qwd::NoticeDialog> makeNoticeDialog(std::shared_ptr<platform::DisplayObjectContainer> layer) override {
    return std::make_shared<qwd::commentUtil>(std::move(layer), this);
  }
  // The holds dialogs take on the shell's parts: each with the layer it was
  // asked for and its cover's kind, counted off when its handle is dropped.
  struct Hold {
    const platform::DisplayObjectContainer* layer;
    bool dimmed;
  };
  std::vector<Hold> holds;
  // Shared with the handles: a dialog left on the stage may drop its hold
  // after the shell has gone.
  std::shared_ptr<int> live = std::make_shared<int>(0);
  int liveHolds() const { return *live; }
  std::shared_ptr<void> holdUnderDialog(const platform::DisplayObjectContainer& layer, bool dimmed) override {
    holds.push_back({&layer, dimmed});
    ++*live;
    return std::shared_ptr<void>(nullptr, [count = live](void*) { --*count; });
  }
};

// The stage on the manual clock, the bundled symbols in the application's
// library, a data directory of its own for the sound switches, recorded
// sounds and a recording shell. `layer` is a menu layer on the stage.
class DialogFixture : public StageFixture {
 protected:
  void SetUp() override {
    qwd::LocalKVS::close();
    platform::DataDirectory::setRoot(dir.path());
    auto& lib = platform::Library::instance();
    if (!lib.has("commentBox")) lib.loadDirectory(assetsDir() + "/library");
    layer->setName("menu");
    stage->addChild(layer);
  }
  void TearDown() override {
    qwd::LocalKVS::close();
    platform::DataDirectory::setRoot("");
  }
  // A tap at the centre of an object, wherever it is in the tree.
  void tapObject(const std::shared_ptr<platform::DisplayObject>& o) {
    auto r = o->getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  }
  // The symbols of the layer's children, bottom first ("" for objects made in code).
  std::vector<std::string> layerSymbols() const {
    std::vector<std::string> out;
    for (const auto& c : layer->children()) out.push_back(c->symbol() ? c->symbol()->name : "");
    return out;
  }
  size_t tapSounds() const {
    size_t n = 0;
    for (const auto& name : sounds.names()) n += name == "open_se";
    return n;
  }

  TempDir dir;
  platform::RecordingSoundBackend sounds;
  platform::Sounds::Scope soundScope{sounds};
  RecordingShell shell;
  std::shared_ptr<platform::Sprite> layer = std::make_shared<platform::Sprite>();
};

}  // namespace testsupport
