/*
 * Shows a list row's caption in the text field that belongs to the chosen sort key. Several keys
 * share a field: "rareheight" and "rarelow" both write to `rare`.
 */
#include "movies/params2.h"

#include "platform/display/TextField.h"

namespace qwd {

params2::params2(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  addFrameScript(1, [this] { stop(); });
  for (const auto& key : kKeys)
    addFrameScript(key.frame, [this, field = key.field] {
      // `txt_data` is read when the frame runs, so a later change stays unseen until a key's frame
      // runs again.
      stop();
      childAs<platform::TextField>(field)->setText(txt_data);
    });
}

std::vector<SymbolUse> params2::symbolUses() {
  static constexpr ChildUse kChildren[] = {{"lv", ChildKind::Text},
                                           {"rare", ChildKind::Text},
                                           {"element", ChildKind::Text},
                                           {"style", ChildKind::Text}};
  return {{"params2", kChildren}};
}

}  // namespace qwd
