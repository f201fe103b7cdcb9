/*
 * Defines the text form of a recorded session, both directions of it, and the recorder that writes
 * one while a game runs. A file holds a version line, the start values, events in frame order and
 * usually an end line; StartText, EntryLine and EndLine write what Read parses, so a change to one
 * side needs the other. The recorder opens the file, attaches a tap to the engine's input, and
 * samples the system clock before each step, so that input and time both become entries. Begin
 * comes first, BeforeStep before every engine step, and Finish last.
 */
#include "app/SessionRecord.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <istream>
#include <limits>
#include <set>
#include <sstream>

#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "player/Base64.h"
#include "services/DataServerManager.h"

namespace {

using platform::Key;
using platform::TappedInput;

// The keys Read can recognise. A key that gets a name in KeyName must be listed here too, or its
// recorded events are refused.
constexpr Key kKeys[] = {Key::Escape, Key::Return, Key::Space, Key::Backspace, Key::Left,
                         Key::Right,  Key::Up,     Key::Down,  Key::F11,       Key::Other};
// Year 1970 to 9999.
constexpr std::int64_t kMaxMillis = 253402300799999LL;
constexpr std::size_t kMaxKeyBytes = 1024;

// Splits at spaces alone, and runs of them count as one: "7  down 1 2" gives four words. A tab
// stays part of its word.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

template <class T>
bool Number(const std::string& text, T min, T max, T& out) {
  // from_chars takes no leading spaces or plus sign. The end check below refuses leftovers such as
  // "12x", and out is untouched on failure.
  if (text.empty() || text[0] == '+') return false;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  // Written as a negated range because every comparison with NaN is false. "nan" parses as a
  // float, and this form refuses it.
  if (!(value >= min && value <= max)) return false;
  out = value;
  return true;
}

bool Coordinate(const std::string& text, float& out) {
  return Number(text, -SessionRecord::kMaxCoordinate, SessionRecord::kMaxCoordinate, out) &&
         std::isfinite(out);
}

// to_chars without a precision gives the shortest text that reads back as the same float, so
// replayed positions and stored values match the recorded ones bit for bit.
std::string FloatText(float v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string Encode(const std::string& text) {
  if (text.empty()) return "-";
  return Base64::Encode(std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool Decode(const std::string& word, std::string& out) {
  if (word == "-") {
    out.clear();
    return true;
  }
  auto bytes = Base64::Decode(word);
  // A word that decodes to nothing is refused, which leaves "-" as the one spelling of empty text.
  if (!bytes || bytes->empty()) return false;
  out.assign(bytes->begin(), bytes->end());
  return true;
}

// Reads one line of at most max bytes; false at the end of the stream.
// A longer line sets tooLong and is skipped.
bool ReadLine(std::istream& in, std::string& line, std::size_t max, bool& tooLong,
              bool& terminated, std::size_t& total) {
  line.clear();
  tooLong = false;
  terminated = false;
  char c = 0;
  bool any = false;
  while (in.get(c)) {
    any = true;
    ++total;
    if (c == '\n') {
      terminated = true;
      return true;
    }
    // The rest of an overlong line is read and counted but not kept, so memory stays bounded by
    // max and the next call starts on the next line.
    if (line.size() >= max) {
      tooLong = true;
      continue;
    }
    line.push_back(c);
  }
  // A last line without a newline still counts as a line, with terminated left false. An end of
  // stream before any byte gives false.
  return any;
}

}  // namespace

// A session that never reached its end line plays as far as its last event, and an empty one has
// no frames to play.
std::int64_t SessionRecord::LastFrame() const {
  if (endFrame) return *endFrame;
  return entries.empty() ? 0 : entries.back().frame;
}

// These names are part of the file format, so renaming one makes existing records with that key
// unreadable. Read compares against them as well.
const char* SessionRecord::KeyName(Key key) {
  switch (key) {
    case Key::Escape:
      return "escape";
    case Key::Return:
      return "return";
    case Key::Space:
      return "space";
    case Key::Backspace:
      return "backspace";
    case Key::Left:
      return "left";
    case Key::Right:
      return "right";
    case Key::Up:
      return "up";
    case Key::Down:
      return "down";
    case Key::F11:
      return "f11";
    case Key::Other:
      break;
  }
  return "other";
}

bool SessionRecord::LooksLikeSession(std::istream& in) {
  const std::string magic = std::string(kMagic) + " ";
  std::string head(magic.size(), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  const bool yes = in.gcount() == static_cast<std::streamsize>(head.size()) && head == magic;
  // A file shorter than the magic leaves the stream in a failed state, in which seekg would do
  // nothing, so the state is cleared first. The stream must be seekable and is left at its start,
  // whatever the answer.
  in.clear();
  in.seekg(0);
  return yes;
}

std::string SessionRecord::StartText(const Start& s) {
  std::ostringstream out;
  out << kMagic << ' ' << kVersion << '\n';
  out << "seed " << s.seed << '\n';
  out << "window " << s.windowWidth << ' ' << s.windowHeight << '\n';
  if (s.stage) out << "stage " << *s.stage << '\n';
  if (s.mute) out << "mute\n";
  for (const auto& [key, value] : s.store) {
    out << "store ";
    // The letter names the type, so that an int 1 and a float 1 come back as what they were. Keys
    // and texts are encoded because a space or newline in them would break up the line.
    if (const int* i = std::get_if<int>(&value)) {
      out << "i " << Encode(key) << ' ' << *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      out << "f " << Encode(key) << ' ' << FloatText(*f);
    } else {
      out << "s " << Encode(key) << ' ' << Encode(std::get<std::string>(value));
    }
    out << '\n';
  }
  return out.str();
}

std::string SessionRecord::EntryLine(const Entry& e) {
  std::string line = std::to_string(e.frame) + ' ';
  // A clock entry uses millis and nothing of its input part. A line reads like "12 clock 1000" or,
  // for input, "12 key left 1".
  if (e.clock) return line + "clock " + std::to_string(e.millis) + '\n';
  const TappedInput& t = e.input;
  switch (t.type) {
    case TappedInput::Type::Down:
    case TappedInput::Type::Move:
    case TappedInput::Type::Up:
      line += t.type == TappedInput::Type::Down   ? "down "
              : t.type == TappedInput::Type::Move ? "move "
                                                  : "up ";
      line += FloatText(t.position.x) + ' ' + FloatText(t.position.y);
      break;
    case TappedInput::Type::Key:
      line += std::string("key ") + KeyName(t.key) + (t.down ? " 1" : " 0");
      break;
    case TappedInput::Type::Text:
      line += "text " + Encode(t.text);
      break;
    case TappedInput::Type::Screen:
      line += "screen " + std::to_string(t.width) + ' ' + std::to_string(t.height);
      break;
    case TappedInput::Type::Pause:
      line += std::string("pause ") + (t.down ? "1" : "0");
      break;
  }
  return line + '\n';
}

std::string SessionRecord::EndLine(std::int64_t frame) {
  return "end " + std::to_string(frame) + '\n';
}

bool SessionRecord::Read(std::istream& in, SessionRecord& out, std::string* why) {
  // Old contents are cleared at once. When the read fails, out holds whatever was parsed before
  // the bad line, so it counts only if the result is true.
  out = SessionRecord{};
  std::size_t lineNo = 0;
  std::string line;
  bool tooLong = false, terminated = true;
  std::size_t total = 0;
  bool started = false, seedSeen = false, windowSeen = false, inEvents = false;
  // Its result is returned directly as Read's own. A cut last line such as "120 down 3" therefore
  // ends the read with true, and that event is left out.
  auto fail = [&](const std::string& what) {
    // A session that crashed may end inside its last event's line: the
    // events before it still stand.
    if (!terminated && inEvents && !tooLong && total <= kMaxFileBytes) return true;
    if (why != nullptr) *why = "line " + std::to_string(lineNo) + ": " + what;
    return false;
  };
  std::set<std::string> keys;
  std::int64_t lastFrame = 0;

  while (ReadLine(in, line, kMaxLine, tooLong, terminated, total)) {
    ++lineNo;
    if (total > kMaxFileBytes)
      return fail("the file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    if (tooLong) return fail("longer than " + std::to_string(kMaxLine) + " bytes");
    // Lets files with CRLF line ends through. The length check has already run, so the carriage
    // return counts towards the limit.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> w = Words(line);
    // The first line has to be the version line, with not even a blank one before it. Later blank
    // lines are skipped, also after the end line.
    if (!started) {
      if (w.size() != 2 || w[0] != kMagic)
        return fail(std::string("not a session file (it starts with '") + kMagic + " " +
                    std::to_string(kVersion) + "')");
      int version = 0;
      if (!Number(w[1], 1, 1000, version) || version != kVersion)
        return fail("version " + w[1] + " is not " + std::to_string(kVersion));
      started = true;
      continue;
    }
    if (w.empty()) continue;
    if (out.endFrame) return fail("nothing may follow the end");

    if (w[0] == "seed" || w[0] == "window" || w[0] == "stage" || w[0] == "mute" ||
        w[0] == "store") {
      if (inEvents) return fail("'" + w[0] + "' belongs before the first event");
      if (w[0] == "seed") {
        // The seed may be any 64-bit value, zero included, so a flag and not the value tells
        // whether it was given.
        if (seedSeen || w.size() != 2 ||
            !Number(w[1], std::uint64_t{0}, ~std::uint64_t{0}, out.start.seed))
          return fail("wants one 'seed N'");
        seedSeen = true;
      } else if (w[0] == "window") {
        if (windowSeen || w.size() != 3 || !Number(w[1], 1, 16384, out.start.windowWidth) ||
            !Number(w[2], 1, 16384, out.start.windowHeight))
          return fail("wants one 'window W H', each from 1 to 16384");
        windowSeen = true;
      } else if (w[0] == "stage") {
        int stage = 0;
        // This is a limit of the format only; SessionPlay::Replay compares the number with the
        // stages that exist.
        if (out.start.stage || w.size() != 2 || !Number(w[1], 1, 100000, stage))
          return fail("wants one 'stage N'");
        out.start.stage = stage;
      } else if (w[0] == "mute") {
        if (w.size() != 1) return fail("'mute' takes nothing");
        out.start.mute = true;
      } else {
        if (w.size() != 4 || (w[1] != "i" && w[1] != "f" && w[1] != "s"))
          return fail("wants 'store i|f|s KEY VALUE'");
        std::string key;
        if (!Decode(w[2], key) || key.empty() || key.size() > kMaxKeyBytes)
          return fail("the store key is not Base64 of 1 to " + std::to_string(kMaxKeyBytes) +
                      " bytes");
        // Compares the decoded keys. A second value for a key is an error, where a plain map
        // assignment would quietly keep the later one.
        if (!keys.insert(key).second) return fail("the store key is given twice");
        if (keys.size() > kMaxStoreValues)
          return fail("more than " + std::to_string(kMaxStoreValues) + " store values");
        if (w[1] == "i") {
          int v = 0;
          if (!Number(w[3], std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
            return fail("not a whole number: '" + w[3] + "'");
          out.start.store[key] = v;
        } else if (w[1] == "f") {
          float v = 0;
          if (!Number(w[3], -std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                      v))
            return fail("not a finite number: '" + w[3] + "'");
          out.start.store[key] = v;
        } else {
          std::string v;
          if (!Decode(w[3], v)) return fail("the store text is not Base64");
          out.start.store[key] = std::move(v);
        }
      }
      continue;
    }

    if (w[0] == "end") {
      std::int64_t f = 0;
      if (w.size() != 2 || !Number(w[1], std::int64_t{0}, kMaxFrames, f))
        return fail("wants 'end F', F from 0 to " + std::to_string(kMaxFrames));
      // The end may share its frame with the last event but not come before it.
      if (f < lastFrame) return fail("the end comes before the last event's frame");
      out.endFrame = f;
      continue;
    }

    // An event: "F kind ...".
    if (!seedSeen || !windowSeen) return fail("the seed and the window come before the events");
    // Set before the event's own words are checked, so that even a first event that was cut off
    // counts as a torn line and not as a bad file.
    inEvents = true;
    Entry e;
    // Any first word not handled above is taken for a frame number, so a misspelt start line is
    // reported here.
    if (w.size() < 2 || !Number(w[0], std::int64_t{0}, kMaxFrames, e.frame))
      return fail("an event starts with its frame, from 0 to " + std::to_string(kMaxFrames));
    // Equal frames are fine, and the order in the file is then the order of replay. The frame loop
    // in SessionPlay depends on frames never going back.
    if (e.frame < lastFrame) return fail("the events are not in frame order");
    if (out.entries.size() >= kMaxEvents)
      return fail("more than " + std::to_string(kMaxEvents) + " events");
    const std::string& kind = w[1];
    TappedInput& t = e.input;
    if (kind == "clock") {
      e.clock = true;
      if (w.size() != 3 || !Number(w[2], std::int64_t{0}, kMaxMillis, e.millis))
        return fail("wants 'F clock MILLIS'");
    } else if (kind == "down" || kind == "move" || kind == "up") {
      t.type = kind == "down"   ? TappedInput::Type::Down
               : kind == "move" ? TappedInput::Type::Move
                                : TappedInput::Type::Up;
      if (w.size() != 4 || !Coordinate(w[2], t.position.x) || !Coordinate(w[3], t.position.y))
        return fail("wants 'F " + kind + " X Y' with finite X and Y");
    } else if (kind == "key") {
      t.type = TappedInput::Type::Key;
      bool named = false;
      if (w.size() == 4) {
        for (Key k : kKeys) {
          // Compares with KeyName's own output, so the names read and the names written cannot
          // drift apart.
          if (w[2] == KeyName(k)) {
            t.key = k;
            named = true;
          }
        }
      }
      if (!named || (w[3] != "0" && w[3] != "1")) return fail("wants 'F key NAME 0|1'");
      t.down = w[3] == "1";
    } else if (kind == "text") {
      t.type = TappedInput::Type::Text;
      // A text event must carry something, hence the refusal of "-", which Decode would accept as
      // empty.
      if (w.size() != 3 || w[2] == "-" || !Decode(w[2], t.text) || t.text.size() > kMaxText)
        return fail("wants 'F text BASE64' of 1 to " + std::to_string(kMaxText) + " bytes");
    } else if (kind == "screen") {
      t.type = TappedInput::Type::Screen;
      if (w.size() != 4 || !Number(w[2], 1, 16384, t.width) || !Number(w[3], 1, 16384, t.height))
        return fail("wants 'F screen W H', each from 1 to 16384");
    } else if (kind == "pause") {
      t.type = TappedInput::Type::Pause;
      if (w.size() != 3 || (w[2] != "0" && w[2] != "1")) return fail("wants 'F pause 0|1'");
      t.down = w[2] == "1";
    } else {
      return fail("unknown event '" + kind + "'");
    }
    lastFrame = e.frame;
    out.entries.push_back(std::move(e));
  }
  if (in.bad()) return fail("the file cannot be read");
  if (!started) {
    lineNo = 1;
    return fail(std::string("not a session file (it is empty)"));
  }
  if (!seedSeen || !windowSeen) return fail("the file ends before its seed and window");
  return true;
}

// ---- recording ----

SessionRecorder::SessionRecorder() {
  // Cut to whole milliseconds, because that is what the file can hold. The clock and the number
  // written to the file then agree exactly.
  const auto now =
      std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  clock_.Set(now);
  clockMillis_ = now.time_since_epoch().count();
}

bool SessionRecorder::Open(const std::string& path, const SessionRecord::Start& start,
                           std::string* why) {
  path_ = path;
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    if (why != nullptr) *why = "cannot create " + path;
    return false;
  }
  out_ << SessionRecord::StartText(start);
  SessionRecord::Entry e;
  // The first entry is the clock value taken in the constructor, so a replay can set its clock
  // before it makes the game.
  e.clock = true;
  e.millis = clockMillis_;
  Write(e);
  // Flushed now so that a file that cannot be written is reported to the caller here and not first
  // noticed during play.
  out_.flush();
  if (!out_) {
    if (why != nullptr) *why = "cannot write " + path;
    return false;
  }
  return true;
}

bool SessionRecorder::Begin(platform::Engine& engine, const std::string& path,
                            SessionRecord::Start start, std::string* why) {
  // The install's id is made now, so that the replay's store has it too.
  DataServerManager::DeviceId();
  // Replaces any store the caller passed in. It is read after the id is made and before the file
  // is opened, since the start lines cannot be changed later.
  start.store = engine.settings().Values();
  if (!Open(path, start, why)) return false;
  Attach(engine);
  return true;
}

void SessionRecorder::Attach(platform::Engine& engine) {
  // The engine is kept as a plain pointer and has to stay alive until Finish has run.
  engine_ = &engine;
  // The screen size the session starts with.
  SessionRecord::Entry first;
  // Written as an ordinary screen event at the current frame, so a replay sets its size through
  // the same path as a later resize.
  first.input.type = TappedInput::Type::Screen;
  first.input.width = engine.input().screenWidth();
  first.input.height = engine.input().screenHeight();
  first.frame = engine.frameCount();
  Write(first);
  // The tap holds this, so the recorder must neither move nor go away before Finish takes the tap
  // off. Each input is stamped with the engine's frame count at the moment it arrives.
  engine.input().SetTap([this](const TappedInput& t) {
    SessionRecord::Entry e;
    e.frame = engine_->frameCount();
    e.input = t;
    Write(e);
  });
}

void SessionRecorder::Write(const SessionRecord::Entry& entry) {
  if (full_ || failed_) return;
  // The same limits that Read enforces, so the recorder stops before it would write a file that is
  // refused. Once full_ is set later entries return at the top, and the warning appears once.
  if (entry.frame > SessionRecord::kMaxFrames || events_ >= SessionRecord::kMaxEvents) {
    full_ = true;
    platform::Log::Warn("Session", "the record " + path_ +
                                       " is full; it keeps the session up to frame " +
                                       std::to_string(entry.frame));
    return;
  }
  // One oversized text is dropped by itself and recording goes on. Written out, it would make Read
  // refuse the line.
  if (!entry.clock && entry.input.type == TappedInput::Type::Text &&
      entry.input.text.size() > SessionRecord::kMaxText)
    return;  // no one types that much between two frames
  out_ << SessionRecord::EntryLine(entry);
  ++events_;
  // Finish needs this as the end frame of a record that filled up.
  lastFrame_ = entry.frame;
}

void SessionRecorder::SampleClock(std::int64_t frame) {
  const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  // Small advances are ignored, which keeps the number of clock entries down; a step backwards is
  // taken at once. Between samples the clock stands still, so the game sees no time that was not
  // offered to the record.
  if (now - clockMillis_ < kClockStepMillis && now >= clockMillis_) return;
  clockMillis_ = now;
  clock_.Set(platform::WallClock::time_point(std::chrono::milliseconds(now)));
  SessionRecord::Entry e;
  e.frame = frame;
  e.clock = true;
  e.millis = now;
  Write(e);
}

// To be called before each engine step, so that the time sample carries the frame about to run.
// Flushing here hands each earlier event to the system, and a crash during the step leaves them in
// the file.
void SessionRecorder::BeforeStep() {
  if (engine_ == nullptr) return;
  SampleClock(engine_->frameCount());
  out_.flush();
  if (!out_ && !failed_) {
    // Stops all further writing and keeps the warning to one.
    failed_ = true;
    platform::Log::Warn("Session", "the record " + path_ +
                                       " cannot be written any more; it stops here");
  }
}

bool SessionRecorder::Finish() {
  if (engine_ != nullptr) {
    // The tap goes first, since it refers to this recorder and nothing may be written after the
    // end line.
    engine_->input().SetTap({});
    // A full record ends where it stopped keeping events.
    if (!failed_) out_ << SessionRecord::EndLine(full_ ? lastFrame_ : engine_->frameCount());
  }
  out_.flush();
  // Judged after the flush, so a write that failed while emptying the buffer is included. Without
  // an attached engine no end line is written, and the result tells only about the stream.
  const bool ok = static_cast<bool>(out_) && !failed_;
  out_.close();
  return ok;
}
