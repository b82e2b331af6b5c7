#pragma once

#include <memory>
#include <string>

#include "movies/FrameAction.h"
#include "platform/display/MovieClip.h"

namespace qwd {

// A draw movie insert of the tutorial's draw lesson, placed directly on a
// scene (`s12_gachaAnime_421`, the normal draw; `s12_kgachaAnime_437`, the
// special draw). Frame 1 stops the scene and plays the draw movie `gmc`
// inside the insert, in the quality the scene's `ios` flag picks (the Low
// variant when it is off); the special draw's movie shows the "R" rarity.
// Frame 145 stops the insert and plays the scene from the label `frame`.
class GachaInsert : public platform::MovieClip {
 public:
  static constexpr int kHandBack = 145;

  GachaInsert(std::shared_ptr<const platform::Symbol> symbol, bool special);
  ~GachaInsert() override;

  void setFrame(const std::string& label) { frame_ = label; }
  const std::string& frame() const { return frame_; }
  // The draw movie made at frame 1 (null before).
  const std::shared_ptr<platform::MovieClip>& gmc() const { return gmc_; }
  // The movie symbol for the flag and the kind of draw.
  static const char* movieName(bool ios, bool special);

  void setParameter(const std::string& key, const platform::Value& value) override;

 private:
  void begin();
  void handBack();
  static const FrameAction<GachaInsert> kScript[];

  bool special_;
  std::string frame_;
  std::shared_ptr<platform::MovieClip> gmc_;
};

}  // namespace qwd
