#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Log.h"

namespace testing_support {

// Collects log lines while alive (from any thread), then restores the sink.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() const;
  // True when some line contains the given text.
  bool Contains(std::string_view part) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  platform::Log::Sink previous_;
};

}  // namespace testing_support
