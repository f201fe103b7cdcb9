// A session file as a player's bug report brings it: any bytes are read or
// refused with a reason, never a crash; what is read writes back to text
// that reads the same.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/SessionRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  SessionRecord record;
  std::string why;
  if (!SessionRecord::Read(in, record, &why)) {
    if (why.empty()) std::abort();
    return 0;
  }
  std::string text = SessionRecord::StartText(record.start);
  for (const SessionRecord::Entry& e : record.entries) text += SessionRecord::EntryLine(e);
  if (record.endFrame) text += SessionRecord::EndLine(*record.endFrame);
  std::istringstream again(text);
  SessionRecord second;
  if (!SessionRecord::Read(again, second, &why)) std::abort();
  if (second.entries.size() != record.entries.size() || second.LastFrame() != record.LastFrame() ||
      second.start.store != record.start.store || second.start.seed != record.start.seed)
    std::abort();
  return 0;
}
