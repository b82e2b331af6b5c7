// devserver: the game-server stand-in on loopback.
#include <csignal>
#include <cstdio>
#include <exception>

#include "CommandLine.h"
#include "DevServer.h"

// Turns the command line into a running server, publishes its settings file and then parks the
// main thread until SIGINT or SIGTERM, exiting with 0 after help or a normal stop, 1 on an
// exception and 2 on bad arguments.
int main(int argc, char** argv) {
  auto parsed = devserver::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (auto* fault = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "devserver: %s\n\n%s", fault->c_str(), devserver::CommandLine::usage().c_str());
    return 2;
  }
  auto& options = std::get<devserver::CommandLine::Parsed>(parsed);
  if (options.help) {
    std::fputs(devserver::CommandLine::usage().c_str(), stdout);
    return 0;
  }

  // The server threads inherit this mask; only the main thread takes the signals.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Must precede the DevServer constructor, since a thread copies the mask only when it is
  // created.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    devserver::DevServer server(options.options);
    for (const auto& f : options.faults) server.faults().set(f.kind, f.path, f.times);
    const auto settingsFile = options.options.dataDir / "cardrpg-settings.json";
    server.writeSettings(settingsFile);
    std::printf("devserver listening on %s\nsettings: %s\nplay: scripts/run.sh --settings %s\n",
                server.address().c_str(), settingsFile.c_str(), settingsFile.c_str());
    // Piped stdout is fully buffered, so without this a reader would see nothing while sigwait
    // blocks.
    std::fflush(stdout);
    int signal = 0;
    // A signal that arrived during startup stayed pending, so this returns at once.
    sigwait(&stopSignals, &signal);
    server.stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "devserver: %s\n", e.what());
    return 1;
  }
  return 0;
}
