/*
 * Shows two figures in text fields and reads the attack figure back from its field, which is its
 * store.
 */
#include "view/under/tutorial/lesson/Scene5Footer.h"

#include <charconv>

#include "platform/display/TextField.h"

namespace qwd {

Scene5Footer::Scene5Footer(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  for (const char* field : {"def_tf", "atc_tf"})
    if (auto tf = std::dynamic_pointer_cast<platform::TextField>(findChild(field))) tf->setText("");
  if (auto prev = std::dynamic_pointer_cast<platform::MovieClip>(findChild("prevBtn"))) prev->gotoAndStop(3);
}

// setText(3, 7) puts 3 in atc_tf, which getAtackNum() then returns, and 7 in def_tf.
void Scene5Footer::setText(int a, int d) {
  if (auto tf = std::dynamic_pointer_cast<platform::TextField>(findChild("def_tf"))) tf->setText(std::to_string(d));
  if (auto tf = std::dynamic_pointer_cast<platform::TextField>(findChild("atc_tf"))) tf->setText(std::to_string(a));
}

int Scene5Footer::getAtackNum() const {
  auto tf = std::dynamic_pointer_cast<platform::TextField>(findChild("atc_tf"));
  if (!tf) return 0;
  const std::string text = tf->text();
  int n = 0;
  // n stays 0 when the text is empty, does not begin with a number or holds one too big for an
  // int; "12a" gives 12.
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

}  // namespace qwd
