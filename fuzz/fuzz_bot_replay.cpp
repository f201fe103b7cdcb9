// The bot's replay file (--autoplay --record): any bytes are read or
// refused with a reason; what is read keeps the bounds the reader promises.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "stages/StageManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  int stage = 0;
  std::uint64_t seed = 0;
  std::int64_t frames = 0;
  std::vector<AutoPlayer::PointerEvent> events;
  std::string why;
  if (!AutoPlayer::ReadRecord(in, stage, seed, frames, events, &why)) {
    if (why.empty()) std::abort();
    return 0;
  }
  if (stage < 1 || stage > StageManager::STAGE_NUM) std::abort();
  if (frames < 0 || frames > CommandLine::kMaxFrames) std::abort();
  if (events.size() > static_cast<std::size_t>(CommandLine::kMaxReplayEvents)) std::abort();
  std::int64_t last = 0;
  for (const AutoPlayer::PointerEvent& e : events) {
    if (e.frame < last || e.frame > frames) std::abort();
    if (e.kind != 'd' && e.kind != 'm' && e.kind != 'u') std::abort();
    last = e.frame;
  }
  return 0;
}
