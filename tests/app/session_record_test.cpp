// The session file: what is written reads back the same, and a file from
// outside that is not one the game wrote is refused, naming its line.
#include "app/SessionRecord.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/SessionPlay.h"
#include "support/TempDir.h"

namespace {

using platform::TappedInput;

// Wraps one input as an entry and leaves the entry's clock fields at their defaults. The input is
// taken by value, so a caller can change and reuse its own object afterwards.
SessionRecord::Entry Input(std::int64_t frame, TappedInput t) {
  SessionRecord::Entry e;
  e.frame = frame;
  e.input = std::move(t);
  return e;
}

// Puts the pieces together in the order the reader expects: the start, the entries, then the end.
// Without an endFrame no end line is written, which is how a session that was cut short looks.
std::string Text(const SessionRecord& r) {
  std::string text = SessionRecord::StartText(r.start);
  for (const auto& e : r.entries) text += SessionRecord::EntryLine(e);
  if (r.endFrame) text += SessionRecord::EndLine(*r.endFrame);
  return text;
}

TEST(SessionRecord, WhatIsWrittenReadsBackTheSame) {
  SessionRecord r;
  // The largest unsigned 64-bit value, which a signed parser could not hold.
  r.start.seed = 18446744073709551615ULL;
  r.start.windowWidth = 481;
  r.start.windowHeight = 719;
  r.start.stage = 12;
  r.start.mute = true;
  // Keys and texts the line format could trip on.
  r.start.store = {{"Coins", 1500},
                   {"with space", -2147483647 - 1},
                   {"line\nbreak", 0.1f},
                   {"Empty", std::string()},
                   {"Record", std::string("a b\nc\0d", 7)}};
  SessionRecord::Entry clock;
  clock.clock = true;
  clock.millis = 1767225600123;
  r.entries.push_back(clock);
  TappedInput screen{TappedInput::Type::Screen};
  screen.width = 481;
  screen.height = 719;
  r.entries.push_back(Input(0, screen));
  // The positions are later compared with exact equality, so values such as 120.333f and 1e-7f
  // must be written with enough digits to give back the same float.
  r.entries.push_back(Input(3, {TappedInput::Type::Down, {120.333f, 0.1f}}));
  // This shares frame 3 with the press before it. Frames may repeat but not go back, and entries
  // of one frame must keep their order.
  r.entries.push_back(Input(3, {TappedInput::Type::Move, {-3.5f, 1e-7f}}));
  r.entries.push_back(Input(4, {TappedInput::Type::Up, {639.999f, 959.0f}}));
  TappedInput key{TappedInput::Type::Key};
  key.key = platform::Key::Escape;
  key.down = true;
  r.entries.push_back(Input(5, key));
  key.key = platform::Key::Other;
  key.down = false;
  r.entries.push_back(Input(5, key));
  TappedInput text{TappedInput::Type::Text};
  // The text has a non-ASCII letter, a space and a newline, each of which could break a format of
  // lines split at spaces.
  text.text = "é \n";
  r.entries.push_back(Input(6, text));
  TappedInput pause{TappedInput::Type::Pause};
  pause.down = true;
  r.entries.push_back(Input(9, pause));
  // The end may fall on the same frame as the last event; the refusal table below covers an end
  // that comes earlier.
  r.endFrame = 9;

  std::istringstream in(Text(r));
  SessionRecord back;
  std::string why;
  ASSERT_TRUE(SessionRecord::Read(in, back, &why)) << why;
  EXPECT_EQ(back.start.seed, r.start.seed);
  EXPECT_EQ(back.start.windowWidth, 481);
  EXPECT_EQ(back.start.windowHeight, 719);
  EXPECT_EQ(back.start.stage, 12);
  EXPECT_TRUE(back.start.mute);
  // The whole store is compared, so kinds count as well as values. Among them are the lowest
  // 32-bit integer, an empty text and a 7-byte text with a zero byte at index 5, which would be
  // cut to 5 bytes if handled as a C string.
  EXPECT_EQ(back.start.store, r.start.store);
  // This has to stop the test on failure, because the loop below indexes both lists by the same i.
  ASSERT_EQ(back.entries.size(), r.entries.size());
  for (std::size_t i = 0; i < r.entries.size(); ++i) {
    const auto& a = r.entries[i];
    const auto& b = back.entries[i];
    EXPECT_EQ(b.frame, a.frame) << i;
    EXPECT_EQ(b.clock, a.clock) << i;
    EXPECT_EQ(b.millis, a.millis) << i;
    EXPECT_EQ(b.input.type, a.input.type) << i;
    EXPECT_EQ(b.input.position.x, a.input.position.x) << i;
    EXPECT_EQ(b.input.position.y, a.input.position.y) << i;
    EXPECT_EQ(b.input.key, a.input.key) << i;
    EXPECT_EQ(b.input.down, a.input.down) << i;
    EXPECT_EQ(b.input.text, a.input.text) << i;
    EXPECT_EQ(b.input.width, a.input.width) << i;
  }
  EXPECT_EQ(back.LastFrame(), 9);
}

// A session that ended without its end line (a crash), even inside an
// event's line, still reads, and runs to its last whole event.
TEST(SessionRecord, ASessionCutShortReplaysToItsLastEvent) {
  const std::string text =
      "brimvale-session 1\nseed 3\nwindow 640 960\n0 clock 1767225600000\n"
      "0 screen 640 960\n40 down 320 480\n42 up 320 480\n50 clock 1767225601000\n";
  SessionRecord r;
  std::string why;
  // A whole line that is wrong is still refused.
  std::istringstream wrong(text + "75 move 1\n");
  // The closing newline marks the line as completely written, so its missing Y is an error and not
  // the trace of a crash.
  ASSERT_FALSE(SessionRecord::Read(wrong, r, &why));
  EXPECT_EQ(why, "line 9: wants 'F move X Y' with finite X and Y");

  // The same characters without the newline count as unfinished, and the reader drops them instead
  // of refusing the file.
  std::istringstream cut(text + "75 move 1");  // the crash cut the last line
  ASSERT_TRUE(SessionRecord::Read(cut, r, &why)) << why;
  EXPECT_FALSE(r.endFrame);
  // With no end line the last whole entry decides: the clock line at frame 50, not the dropped
  // move at 75.
  EXPECT_EQ(r.LastFrame(), 50);
  const SessionPlay::Result played = SessionPlay::Replay(r, {}, "");
  ASSERT_TRUE(played.ok) << played.error;
  EXPECT_EQ(played.frames, 50);
}

TEST(SessionRecord, AFileThatIsNotOneTheGameWroteIsRefusedNamingItsLine) {
  const std::string head = "brimvale-session 1\nseed 1\nwindow 640 960\n";
  // text is a std::string because many cases are joined from head at run time; the other two
  // fields point at literals. The numeric cases sit just past a limit where they can: 5184001 is
  // one over the last frame, and 2147483648 is one over the largest 32-bit integer. The repeated
  // store key is given once as an integer and once as a text, so a key must be unique across
  // kinds.
  const struct {
    const char* name;
    std::string text;
    const char* says;
  } cases[] = {
      {"empty", "", "line 1: not a session file (it is empty)"},
      {"other file", "coins=100\n",
       "line 1: not a session file (it starts with 'brimvale-session 1')"},
      {"bot replay", "brimvale-replay stage 3 seed 1 frames 100\n",
       "line 1: not a session file (it starts with 'brimvale-session 1')"},
      {"later version", "brimvale-session 2\n", "line 1: version 2 is not 1"},
      {"no seed", "brimvale-session 1\nwindow 640 960\n0 down 1 1\n",
       "line 3: the seed and the window come before the events"},
      {"cut before the start ends", "brimvale-session 1\nseed 1\n",
       "line 2: the file ends before its seed and window"},
      {"seed twice", head + "seed 2\n", "line 4: wants one 'seed N'"},
      {"negative seed", "brimvale-session 1\nseed -1\n", "line 2: wants one 'seed N'"},
      {"huge window", "brimvale-session 1\nseed 1\nwindow 640 99999\n",
       "line 3: wants one 'window W H', each from 1 to 16384"},
      {"start after events", head + "0 down 1 1\nstage 4\n",
       "line 5: 'stage' belongs before the first event"},
      {"frames back", head + "5 down 1 1\n4 up 1 1\n", "line 5: the events are not in frame order"},
      {"endless", head + "9223372036854775807 down 1 1\n",
       "line 4: an event starts with its frame, from 0 to 5184000"},
      {"end too far", head + "end 5184001\n", "line 4: wants 'end F', F from 0 to 5184000"},
      {"end before events", head + "7 down 1 1\nend 6\n",
       "line 5: the end comes before the last event's frame"},
      {"after the end", head + "end 6\n6 down 1 1\n", "line 5: nothing may follow the end"},
      {"not a number", head + "3 down nan 1\n", "line 4: wants 'F down X Y' with finite X and Y"},
      {"far away", head + "3 up 1e30 1\n", "line 4: wants 'F up X Y' with finite X and Y"},
      {"unknown key", head + "3 key f12 1\n", "line 4: wants 'F key NAME 0|1'"},
      {"unknown event", head + "3 shake 1\n", "line 4: unknown event 'shake'"},
      {"pause twice over", head + "3 pause 2\n", "line 4: wants 'F pause 0|1'"},
      {"text not base64", head + "3 text h*llo\n",
       "line 4: wants 'F text BASE64' of 1 to 256 bytes"},
      {"clock before 1970", head + "3 clock -5\n", "line 4: wants 'F clock MILLIS'"},
      {"screen zero", head + "3 screen 0 960\n", "line 4: wants 'F screen W H', each from 1 to 16384"},
      {"store kind", head + "store x S2V5 1\n", "line 4: wants 'store i|f|s KEY VALUE'"},
      {"store key twice", head + "store i S2V5 1\nstore s S2V5 -\n",
       "line 5: the store key is given twice"},
      {"store int too big", head + "store i S2V5 2147483648\n",
       "line 4: not a whole number: '2147483648'"},
      {"store float infinite", head + "store f S2V5 inf\n", "line 4: not a finite number: 'inf'"},
      {"store empty key", head + "store i - 1\n",
       "line 4: the store key is not Base64 of 1 to 1024 bytes"},
      {"long line", head + "store s S2V5 " + std::string(SessionRecord::kMaxLine, 'A') + "\n",
       "line 4: longer than 4194304 bytes"},
  };
  for (const auto& c : cases) {
    // Each case gets its own stream, record and message, so nothing left by one refusal can affect
    // the next.
    std::istringstream in(c.text);
    SessionRecord r;
    std::string why;
    EXPECT_FALSE(SessionRecord::Read(in, r, &why)) << c.name;
    // The full message is compared, so rewording an error or counting its line differently in the
    // reader means changing this table too.
    EXPECT_EQ(why, c.says) << c.name;
  }
}

// The two checks are split: Read accepts stage 301 because the line is well formed, and Replay
// refuses it because the stage is out of range. A record that reads without error can therefore
// still fail to play.
TEST(SessionRecord, AStageOutsideTheTableIsRefusedBeforeAnythingRuns) {
  std::istringstream in("brimvale-session 1\nseed 1\nwindow 640 960\nstage 301\nend 10\n");
  SessionRecord r;
  std::string why;
  ASSERT_TRUE(SessionRecord::Read(in, r, &why)) << why;
  const SessionPlay::Result played = SessionPlay::Replay(r, {}, "");
  EXPECT_FALSE(played.ok);
  EXPECT_EQ(played.error, "the session starts at stage 301, which is not one of the 1 to 300");
}

}  // namespace
