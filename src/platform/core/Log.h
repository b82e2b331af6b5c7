#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The debug output. Lines go to standard error unless a sink is installed
// (tests capture lines this way). Callers are responsible for never passing
// secrets: passwords, tokens, keys, request or reply bodies.
void logLine(std::string_view line);

// `text` as it may be shown in a message or a log line: control bytes (and
// DEL) written as \xNN, so that outside text cannot start a new line or
// move the terminal's cursor.
std::string printableText(std::string_view text);

// The debug log: a developer's traces (checkpoints, condition traces, a
// sound or symbol the assets lack) that a normal run keeps off standard
// error. A line goes to the installed sink when there is one (as logLine's
// do, so tests see both), else to the debug log's stream: none until
// setDebugLog names one.
void debugLine(std::string_view line);
// The stream debug lines go to without a sink (not owned; null: nowhere).
void setDebugLog(std::FILE* out);

using LogSink = std::function<void(std::string_view)>;
// Replaces the sink; returns the previous one. An empty sink restores stderr.
LogSink setLogSink(LogSink sink);

// Installs a sink for its lifetime and keeps every line; restores the old sink.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  LogSink previous_;
};

}  // namespace platform
