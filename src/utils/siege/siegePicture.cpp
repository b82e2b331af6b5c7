/*
 * Makes a square holder, returns it without waiting for the picture, and lets the composer fill it
 * with the leader's card. When that succeeds, the skill icon is added if it was asked for. Both
 * public builders share these steps: make uses an unseen square with an optional icon, onSquare an
 * opaque coloured one that asks for the icon every time.
 */
#include "utils/siege/siegePicture.h"

#include "platform/display/Library.h"
#include "platform/display/Sprite.h"
#include "utils/cardImgSource.h"

namespace qwd {

namespace {

std::shared_ptr<platform::Sprite> holder(double size, uint32_t rgb, double alpha) {
  auto h = std::make_shared<platform::Sprite>();
  h->graphics().beginFill(rgb, alpha);
  // The square is drawn even at alpha 0, which gives the holder an area to press whether or not a
  // picture arrives.
  h->graphics().drawRect(0, 0, size, size);
  h->graphics().endFill();
  return h;
}

void compose(const std::shared_ptr<platform::DisplayObjectContainer>& target, const PartyObject& party,
             cardImgController& composer, bool withIcon, platform::CallbackScope& scope) {
  cardImgSource source = cardImgSource::fromLeader(party);
  // The continuation holds the target weakly and its own copy of ssa, since the holder or the
  // party may be gone once the picture has loaded.
  std::weak_ptr<platform::DisplayObjectContainer> weak = target;
  const std::string ssa = party.leader.ssa;
  composer.addCardImg(target, source)
      .then(scope.guard([weak, withIcon, ssa] {
        auto t = weak.lock();
        // Adding the icon only after the picture puts it on top.
        if (t && withIcon) t->addChild(siegePicture::icon(ssa));
      }))
      .otherwise([](const platform::Error&) {});
}

}  // namespace

std::shared_ptr<platform::MovieClip> siegePicture::icon(const std::string& ssa) {
  auto mc = platform::Library::instance().createAs<platform::MovieClip>(kIcon);
  // The label is checked first, so an empty or unknown ssa falls back to frame 1.
  if (!ssa.empty() && mc->hasLabel(ssa)) mc->gotoAndStop(ssa);
  else mc->gotoAndStop(1);
  mc->setName("skillIcon");
  mc->setPosition(0, 0);
  mc->setMouseEnabled(false);
  mc->setMouseChildren(false);
  return mc;
}

std::shared_ptr<platform::DisplayObjectContainer> siegePicture::make(const PartyObject& party,
                                                                     cardImgController& composer, double size,
                                                                     bool withIcon, platform::CallbackScope& scope) {
  auto h = holder(size, 0x000000, 0);
  compose(h, party, composer, withIcon, scope);
  return h;
}

std::shared_ptr<platform::DisplayObjectContainer> siegePicture::onSquare(const PartyObject& party,
                                                                         cardImgController& composer, double size,
                                                                         uint32_t rgb, platform::CallbackScope& scope) {
  auto h = holder(size, rgb, 1);
  compose(h, party, composer, true, scope);
  return h;
}

}  // namespace qwd
