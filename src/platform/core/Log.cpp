/*
 * Routes log lines to one process-wide sink when one is installed, else to standard error or, for
 * debug lines, to a stream that may be unset. LogCapture swaps in its own sink and later puts the
 * old one back, so nested captures must end in reverse order.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <vector>

namespace platform {

namespace {
LogSink& sink() {
  static LogSink s;
  return s;
}
std::FILE*& debugLog() {
  static std::FILE* out = nullptr;
  return out;
}
}  // namespace

void logLine(std::string_view line) {
  if (sink()) {
    sink()(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

void debugLine(std::string_view line) {
  if (sink()) {
    sink()(line);
    return;
  }
  std::FILE* out = debugLog();
  if (!out) return;
  std::fwrite(line.data(), 1, line.size(), out);
  std::fputc('\n', out);
  // Flushed line by line, so a trace is out even if the process then crashes.
  std::fflush(out);
}

void setDebugLog(std::FILE* out) { debugLog() = out; }

std::string printableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Read as unsigned, so UTF-8 bytes above 0x7f are kept; a newline becomes \x0a.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

LogSink setLogSink(LogSink s) {
  LogSink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

LogCapture::LogCapture() {
  previous_ = setLogSink([this](std::string_view l) { lines_.emplace_back(l); });
}

LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace platform
