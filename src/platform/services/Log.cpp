/*
 * Joins a prefix and a text into one line and, under a single mutex, hands it either to the
 * installed sink or to the log file and stderr. Changing the sink and opening or closing the file
 * take the same mutex, so a line never meets a half-changed state. The mutex is not recursive: a
 * sink must not call Write or Warn, and passes its line to Output instead, which takes no lock and
 * relies on the one already held.
 */
#include "platform/services/Log.h"

#include <cstdio>
#include <mutex>
#include <system_error>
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

// written counts line bytes since the file was opened. Once full is set it stays set until the
// next OpenFile, so a shorter line cannot slip in after a gap.
struct FileState {
  std::FILE* file = nullptr;
  std::filesystem::path path;
  std::size_t written = 0;
  std::size_t max = 0;
  bool full = false;
  bool verbose = true;
};

FileState& State() {
  static FileState s;
  return s;
}

// Set around the sink call on the calling thread; a sink that hands lines to another thread must
// read it first.
thread_local bool t_sinkLineIsWarning = false;

// Holds the lock.
void OutputLocked(const std::string& line, bool warning) {
  FileState& s = State();
  if (s.file != nullptr && !s.full) {
    // The 1 is the newline: with max 100 and 90 written, a line of 9 fits and one of 10 does not.
    // The notice is not counted and may end past max.
    if (s.written + line.size() + 1 > s.max) {
      static constexpr char kFull[] = "Log the log file is full; the rest of this run is not kept\n";
      std::fwrite(kFull, 1, sizeof kFull - 1, s.file);
      s.full = true;
    } else {
      std::fwrite(line.data(), 1, line.size(), s.file);
      std::fputc('\n', s.file);
      s.written += line.size() + 1;
    }
    std::fflush(s.file);
  }
  if (warning || s.verbose) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
  }
}

void WriteLine(std::string_view prefix, std::string_view text, bool warning) {
  std::string line;
  line.reserve(prefix.size() + 1 + text.size());
  line.append(prefix);
  // Some features' prefixes carry their own trailing space ("DataServer ").
  if (!prefix.empty() && prefix.back() != ' ') line.push_back(' ');
  line.append(text);
  // One lock around formatting and output keeps lines from different threads whole.
  std::lock_guard<std::mutex> lock(LogMutex());
  Log::Sink& sink = CurrentSink();
  if (sink) {
    t_sinkLineIsWarning = warning;
    sink(line);
    t_sinkLineIsWarning = false;
    return;
  }
  OutputLocked(line, warning);
}

}  // namespace

void Log::Write(std::string_view prefix, std::string_view text) { WriteLine(prefix, text, false); }

void Log::Warn(std::string_view prefix, std::string_view text) { WriteLine(prefix, text, true); }

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard<std::mutex> lock(LogMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

bool Log::SinkLineIsWarning() { return t_sinkLineIsWarning; }

// Called from inside a sink, which runs under the lock.
void Log::Output(const std::string& line, bool warning) { OutputLocked(line, warning); }

bool Log::OpenFile(const std::filesystem::path& dir, std::size_t maxBytes) {
  std::lock_guard<std::mutex> lock(LogMutex());
  FileState& s = State();
  if (s.file != nullptr) std::fclose(s.file);
  s = FileState{nullptr, {}, 0, maxBytes, false, s.verbose};
  const std::filesystem::path path = dir / kFileName;
  std::error_code ec;
  // The rename must come before fopen, because "wb" empties an existing file.
  if (std::filesystem::exists(path, ec)) {
    std::filesystem::path previous = path;
    previous += ".1";
    std::filesystem::rename(path, previous, ec);
  }
  s.file = std::fopen(path.string().c_str(), "wb");
  if (s.file == nullptr) return false;
  s.path = path;
  return true;
}

void Log::CloseFile() {
  std::lock_guard<std::mutex> lock(LogMutex());
  FileState& s = State();
  if (s.file != nullptr) std::fclose(s.file);
  s.file = nullptr;
  s.path.clear();
}

std::filesystem::path Log::FilePath() {
  std::lock_guard<std::mutex> lock(LogMutex());
  return State().path;
}

void Log::SetVerbose(bool verbose) {
  std::lock_guard<std::mutex> lock(LogMutex());
  State().verbose = verbose;
}

}  // namespace platform
