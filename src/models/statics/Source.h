#pragma once

#include <string_view>

namespace qwd {

// The names of the sources that the data-source and image-source settings
// choose between.
struct Source {
  // CSV views of the online database where the master data is edited.
  static constexpr std::string_view ZOHO = "zoho";
  // Files bundled with the application.
  static constexpr std::string_view LOCAL = "local";
  // The static content and resource endpoints.
  static constexpr std::string_view SERVER = "server";
};

}  // namespace qwd
