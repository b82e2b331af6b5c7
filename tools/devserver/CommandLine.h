#pragma once

#include <string>
#include <variant>
#include <vector>

#include "DevServer.h"
#include "FaultSwitch.h"

namespace devserver {

// The devserver command line.
class CommandLine {
 public:
  struct Fault {
    FaultSwitch::Kind kind;
    std::string path;
    int times = -1;
  };
  struct Parsed {
    bool help = false;
    DevServer::Options options;
    std::vector<Fault> faults;
  };

  // Reads --port N, --data DIR, --wire-key KEY or --wire-key-file FILE (or
  // the environment variable DEVSERVER_WIRE_KEY), --hold-ms MS and any
  // number of --fault KIND[@PATH][xN]; the options or the text of the fault.
  static std::variant<Parsed, std::string> parse(const std::vector<std::string>& args);
  static std::string usage();
};

}  // namespace devserver
