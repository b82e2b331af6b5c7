// The settings file: any bytes in the file the client is told to read.
#include <cstdint>
#include <fstream>

#include "FuzzSupport.h"
#include "config/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzzsupport::scratchDirectory() / "settings.json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    qwd::Settings settings = qwd::Settings::load(file);
    (void)settings.text("endpoint");
    (void)settings.flag("syncRemote");
  } catch (const qwd::SettingsError&) {
  } catch (const platform::Error&) {
    // a setting of the other kind
  }
  return 0;
}
