/*
 * Puts itself in place as the log sink and stores the lines under a mutex, for tests to search.
 */
#include "support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
  previous_ = platform::Log::SetSink([this](const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(line);
  });
}

// Nested captures must end in reverse order, since each puts back the sink it found.
LogCapture::~LogCapture() { platform::Log::SetSink(std::move(previous_)); }

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(std::string_view part) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& line : lines_)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

void LogCapture::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
}

}  // namespace testing_support
