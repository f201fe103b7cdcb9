#include "platform/services/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace platform {

namespace {

std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

}  // namespace

void Log::Write(std::string_view prefix, std::string_view text) {
  std::string line;
  line.reserve(prefix.size() + 1 + text.size());
  line.append(prefix);
  // Some features' prefixes carry their own trailing space ("DataServer ").
  if (!prefix.empty() && prefix.back() != ' ') line.push_back(' ');
  line.append(text);
  // One lock around formatting and output keeps lines from different threads whole.
  std::lock_guard<std::mutex> lock(LogMutex());
  Sink& sink = CurrentSink();
  if (sink) {
    sink(line);
    return;
  }
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard<std::mutex> lock(LogMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

}  // namespace platform
