/*
 * Records a page change by loading the whole stored list, appending one pair and saving all of it
 * back.
 */
#include "connector/PageTrail.h"

#include "models/io/LocalKVS.h"

namespace qwd {

void PageTrail::recordTransition(std::string_view category, double num) {
  platform::Value trail = LocalKVS::load(KEY);
  if (!trail.isList()) trail = platform::Value(platform::Value::List{});
  trail.push(platform::Value(platform::Value::List{platform::Value(category), platform::Value(num)}));
  LocalKVS::save(KEY, std::move(trail));
}

}  // namespace qwd
