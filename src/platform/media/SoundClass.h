#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Sound;

// A sound of the sound library, found by name: the class that playable
// sounds are made from. A name resolves only inside the library
// (Sounds::library()), never as a path.
class SoundClass {
 public:
  // The sound named `name`. Throws platform::Error for a name that is not a
  // library name or that no sound of the library bears; the message names it.
  static std::shared_ptr<const SoundClass> lookup(std::string_view name);

  const std::string& name() const { return name_; }
  // A new playable sound of this class.
  std::shared_ptr<Sound> create() const;

  explicit SoundClass(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
};

}  // namespace platform
