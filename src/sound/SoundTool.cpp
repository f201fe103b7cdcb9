#include "sound/SoundTool.h"

#include <array>
#include <future>
#include <mutex>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/Synth.h"

using platform::Synth;

platform::AudioMixer* SoundTool::mListener = nullptr;
SoundTool::Source SoundTool::sourceBGM_;
SoundTool::Source SoundTool::sourceSE_;
SoundTool::Source SoundTool::sourceSE2_;
SoundTool::Source SoundTool::sourceSE3_;
float SoundTool::mGlobalVolume = 1.0f;

namespace {

std::string Number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

using Wave = Synth::Wave;

float Note(int midi) { return Synth::NoteFrequency(midi); }

Synth::Voice Tone(Wave wave, float freq, float duration, float gain, float attack, float decay,
                  float sustain, float release) {
  Synth::Voice v;
  v.wave = wave;
  v.frequency = freq;
  v.duration = duration;
  v.gain = gain;
  v.envelope = {attack, decay, sustain, release};
  return v;
}

// A struck bell or chime: a sine with a quiet inharmonic partial, fading out.
void Bell(Synth& s, float freq, float start, float length, float gain) {
  s.Add(Tone(Wave::Sine, freq, 0.0f, gain, 0.002f, length, 0.0f, 0.0f), start);
  s.Add(Tone(Wave::Sine, freq * 2.76f, 0.0f, gain * 0.25f, 0.002f, length * 0.4f, 0.0f, 0.0f),
        start);
  s.Add(Tone(Wave::Sine, freq * 2.0f, 0.0f, gain * 0.2f, 0.002f, length * 0.6f, 0.0f, 0.0f), start);
}

// A soft plucked note: triangle with a quick decay.
void Pluck(Synth& s, float freq, float start, float length, float gain) {
  auto v = Tone(Wave::Triangle, freq, 0.0f, gain, 0.004f, length, 0.0f, 0.0f);
  v.lowPass = 3000;
  s.Add(v, start);
}

void Blip(Synth& s, float freq, float start, float gain) {
  auto v = Tone(Wave::Sine, freq, 0.03f, gain, 0.003f, 0.05f, 0.3f, 0.04f);
  v.frequencyEnd = freq * 1.12f;
  s.Add(v, start);
}

Synth::Voice Sweep(Wave wave, float from, float to, float duration, float gain, float release) {
  auto v = Tone(wave, from, duration, gain, 0.002f, duration, 0.0f, release);
  v.envelope.sustain = 0.35f;
  v.frequencyEnd = to;
  return v;
}

void NoiseBurst(Synth& s, float start, float length, float gain, float lowPass, float highPass,
                float colour = 8000) {
  auto v = Tone(Wave::Noise, colour, 0.0f, gain, 0.002f, length, 0.0f, 0.0f);
  v.lowPass = lowPass;
  v.highPass = highPass;
  s.Add(v, start);
}

using ClipMap = std::map<std::string, SoundTool::Clip>;

// Effects ------------------------------------------------------------------

void MakeEffects(ClipMap& clips) {
  auto put = [&clips](const std::string& name, const Synth& s) { clips[name] = s.ToClip(name); };

  {  // A match: a soft, round pop.
    Synth s(0.14f);
    s.Add(Sweep(Wave::Sine, 820, 260, 0.07f, 0.6f, 0.05f), 0);
    NoiseBurst(s, 0, 0.02f, 0.08f, 3000, 400);
    put("seClipDestroying", s);
  }
  {  // A piece lands: a light, low tap.
    Synth s(0.12f);
    s.Add(Sweep(Wave::Sine, 210, 110, 0.05f, 0.5f, 0.05f), 0);
    NoiseBurst(s, 0, 0.025f, 0.06f, 1200, 0);
    put("seClipFallGround", s);
  }
  {  // The hammer: a heavy crack.
    Synth s(0.35f);
    s.Add(Sweep(Wave::Sine, 160, 55, 0.12f, 0.7f, 0.15f), 0);
    NoiseBurst(s, 0, 0.18f, 0.35f, 2500, 80, 6000);
    s.Add(Sweep(Wave::Triangle, 600, 300, 0.03f, 0.15f, 0.03f), 0);
    put("seClipDestroy", s);
  }
  {  // Victory: a rising arpeggio to a held chord.
    Synth s(1.3f);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Pluck(s, Note(notes[i]), 0.11f * i, 0.35f, 0.3f);
    for (int n : {72, 76, 79, 84}) {
      auto v = Tone(Wave::Triangle, Note(n), 0.45f, 0.12f, 0.02f, 0.2f, 0.7f, 0.4f);
      v.vibratoRate = 5.5f;
      v.vibratoDepth = 0.08f;
      s.Add(v, 0.45f);
    }
    s.Echo(0.12f, 0.25f, 2);
    put("seStageWin", s);
  }
  {  // Defeat: a slow fall, soft, not harsh.
    Synth s(1.4f);
    const int notes[] = {67, 64, 60, 55};
    for (int i = 0; i < 4; ++i) {
      auto v = Tone(Wave::Triangle, Note(notes[i]), 0.22f, 0.28f, 0.01f, 0.1f, 0.6f, 0.2f);
      v.vibratoRate = 4.5f;
      v.vibratoDepth = i == 3 ? 0.25f : 0.1f;
      v.lowPass = 1800;
      s.Add(v, 0.26f * i);
    }
    put("seStageLose", s);
  }
  {  // One kind cleared: a rising shimmer with sparkles.
    Synth s(0.8f);
    auto rise = Sweep(Wave::Sine, 500, 2000, 0.45f, 0.3f, 0.2f);
    rise.vibratoRate = 14;
    rise.vibratoDepth = 0.3f;
    s.Add(rise, 0);
    const int sparkle[] = {88, 91, 95, 98, 100};
    for (int i = 0; i < 5; ++i) Bell(s, Note(sparkle[i]), 0.08f + 0.1f * i, 0.2f, 0.12f);
    put("seMagicYellow", s);
  }
  {  // Extra time: tick, tock and a bell.
    Synth s(0.7f);
    NoiseBurst(s, 0.0f, 0.015f, 0.3f, 6000, 2000);
    s.Add(Tone(Wave::Sine, 1800, 0.0f, 0.3f, 0.001f, 0.03f, 0.0f, 0.0f), 0.0f);
    NoiseBurst(s, 0.16f, 0.015f, 0.3f, 4000, 1200);
    s.Add(Tone(Wave::Sine, 1300, 0.0f, 0.3f, 0.001f, 0.03f, 0.0f, 0.0f), 0.16f);
    Bell(s, Note(84), 0.32f, 0.35f, 0.3f);
    put("seMagicClock", s);
  }
  // Combos: one chime per step, each higher on a pentatonic ladder.
  const int comboNotes[] = {72, 74, 76, 79, 81, 84};
  for (int i = 0; i < 6; ++i) {
    Synth s(0.45f);
    Bell(s, Note(comboNotes[i]), 0, 0.35f, 0.35f);
    Bell(s, Note(comboNotes[i] + 7), 0.06f, 0.3f, 0.15f);
    put("seCombo" + std::to_string(i + 2), s);
  }
  {  // A special piece fires: a soft whoosh falling away.
    Synth s(0.6f);
    auto wind = Tone(Wave::Noise, 9000, 0.2f, 0.35f, 0.08f, 0.1f, 0.6f, 0.25f);
    wind.lowPass = 1800;
    wind.highPass = 250;
    s.Add(wind, 0);
    s.Add(Sweep(Wave::Sine, 900, 300, 0.35f, 0.25f, 0.15f), 0.02f);
    put("seMagicOrig", s);
  }
  {  // Stage complete: a bright little fanfare.
    Synth s(1.4f);
    Pluck(s, Note(67), 0.0f, 0.2f, 0.3f);
    Pluck(s, Note(67), 0.12f, 0.2f, 0.3f);
    Pluck(s, Note(72), 0.24f, 0.3f, 0.35f);
    for (int n : {72, 76, 79}) {
      auto v = Tone(Wave::Square, Note(n), 0.5f, 0.07f, 0.02f, 0.2f, 0.6f, 0.4f);
      v.duty = 0.25f;
      v.lowPass = 2200;
      s.Add(v, 0.4f);
    }
    Bell(s, Note(96), 0.4f, 0.6f, 0.12f);
    put("seStageComplete", s);
  }
  {  // A chain or lock breaks: a bright metal clink.
    Synth s(0.3f);
    s.Add(Tone(Wave::Sine, 2350, 0.0f, 0.25f, 0.001f, 0.18f, 0.0f, 0.0f), 0);
    s.Add(Tone(Wave::Sine, 3420, 0.0f, 0.18f, 0.001f, 0.12f, 0.0f, 0.0f), 0);
    s.Add(Tone(Wave::Sine, 5150, 0.0f, 0.08f, 0.001f, 0.07f, 0.0f, 0.0f), 0.01f);
    NoiseBurst(s, 0, 0.01f, 0.1f, 0, 3000);
    put("seChainOut", s);
  }
  {  // Time running out: two gentle beeps.
    Synth s(0.45f);
    for (float t : {0.0f, 0.2f}) {
      auto v = Tone(Wave::Square, 880, 0.09f, 0.3f, 0.005f, 0.02f, 0.8f, 0.03f);
      v.lowPass = 2500;
      s.Add(v, t);
    }
    put("seWarning", s);
  }
  {  // Coins gained: the classic two-note chime.
    Synth s(0.5f);
    Bell(s, Note(83), 0.0f, 0.1f, 0.3f);
    Bell(s, Note(88), 0.07f, 0.4f, 0.35f);
    put("seCorns", s);
  }
  {  // Coins spent: the chime turned downward, with a register rattle.
    Synth s(0.45f);
    Bell(s, Note(88), 0.0f, 0.1f, 0.25f);
    Bell(s, Note(81), 0.08f, 0.3f, 0.3f);
    NoiseBurst(s, 0.0f, 0.05f, 0.08f, 7000, 2500);
    put("seUseCorns", s);
  }
  {  // Sand: a short hiss.
    Synth s(0.35f);
    auto hiss = Tone(Wave::Noise, 11000, 0.1f, 0.4f, 0.03f, 0.05f, 0.6f, 0.15f);
    hiss.highPass = 1500;
    hiss.lowPass = 7000;
    s.Add(hiss, 0);
    put("seSand", s);
  }
  {  // A wall or obstacle is hit: a dull knock.
    Synth s(0.22f);
    s.Add(Sweep(Wave::Sine, 150, 85, 0.06f, 0.7f, 0.08f), 0);
    NoiseBurst(s, 0, 0.04f, 0.25f, 700, 60, 3000);
    put("seRock", s);
  }
  {  // Done: a quick, bright three-note jingle.
    Synth s(0.8f);
    const int notes[] = {79, 84, 88};
    for (int i = 0; i < 3; ++i) Bell(s, Note(notes[i]), 0.09f * i, 0.45f, 0.25f);
    put("seComplete", s);
  }
  // Selections: soft blips up a major pentatonic scale.
  const int selectNotes[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93};
  for (int i = 0; i < 10; ++i) {
    Synth s(0.12f);
    Blip(s, Note(selectNotes[i]), 0, 0.4f);
    put("seSelect" + std::to_string(i + 1), s);
  }
  {  // Button: a small, crisp click.
    Synth s(0.06f);
    s.Add(Tone(Wave::Sine, 1400, 0.0f, 0.35f, 0.001f, 0.025f, 0.0f, 0.0f), 0);
    NoiseBurst(s, 0, 0.008f, 0.12f, 6000, 1500);
    put("seButton", s);
  }
}

// Music --------------------------------------------------------------------

struct Song {
  float bpm;
  int bars;
  // Chord roots (MIDI), one per bar.
  std::vector<int> roots;
  // Melody: (beat, midi note, beats held); a note of 0 rests.
  std::vector<std::array<float, 3>> melody;
};

constexpr int kMusicRate = 16000;

// Major or minor triad above a root.
std::array<int, 3> Triad(int root, bool minor) { return {root, root + (minor ? 3 : 4), root + 7}; }

std::shared_ptr<platform::AudioClip> Render(const std::string& name, const Song& song, Wave lead,
                                            float leadGain, bool minorChords, float padGain,
                                            float arpGain) {
  const float beat = 60.0f / song.bpm;
  const float length = beat * 4 * song.bars;
  // The loops are soft, their voices low-passed at 3 kHz and below: a lower
  // rate than the effects' loses nothing and keeps the longest clips smaller.
  Synth s(length, kMusicRate, true, 7);
  for (int bar = 0; bar < song.bars; ++bar) {
    const int root = song.roots[bar % song.roots.size()];
    const bool minor = minorChords && (bar % 2 == 1);
    const auto chord = Triad(root, minor);
    const float t0 = bar * 4 * beat;
    // Bass on beats 1 and 3.
    for (int b : {0, 2}) {
      auto bass =
          Tone(Wave::Triangle, Note(root - 12), beat * 1.6f, 0.22f, 0.01f, 0.2f, 0.6f, 0.15f);
      bass.lowPass = 600;
      s.Add(bass, t0 + b * beat);
    }
    // A soft pad holding the chord.
    if (padGain > 0) {
      for (int n : chord) {
        auto pad = Tone(Wave::Sine, Note(n), beat * 3.6f, padGain, 0.3f, 0.5f, 0.7f, 0.4f);
        pad.vibratoRate = 4.0f;
        pad.vibratoDepth = 0.05f;
        s.Add(pad, t0);
      }
    }
    // Gentle arpeggio in eighths.
    if (arpGain > 0) {
      const int pattern[] = {0, 1, 2, 1, 0, 1, 2, 1};
      for (int i = 0; i < 8; ++i) {
        Pluck(s, Note(chord[pattern[i]] + 12), t0 + i * beat * 0.5f, beat * 0.45f, arpGain);
      }
    }
  }
  for (const auto& m : song.melody) {
    if (m[1] <= 0) continue;
    auto v = Tone(lead, Note(static_cast<int>(m[1])), beat * m[2] * 0.85f, leadGain, 0.01f, 0.15f,
                  0.55f, beat * 0.3f);
    v.duty = 0.3f;
    v.lowPass = 2400;
    v.vibratoRate = 5.0f;
    v.vibratoDepth = 0.06f;
    s.Add(v, m[0] * beat);
  }
  s.Echo(beat * 0.75f, 0.2f, 2);
  return s.ToClip(name, 0.8f);
}

void MakeElectricRomeo(ClipMap& clips) {
  {  // Upbeat: a bouncy square lead over a major progression.
    Song song{128, 4, {60, 67, 69, 65}, {}};
    const float melody[][3] = {{0, 72, 0.5f},    {0.5f, 76, 0.5f},  {1, 79, 1},    {2, 76, 0.5f},
                               {2.5f, 74, 0.5f}, {3, 72, 1},        {4, 74, 0.5f}, {4.5f, 79, 0.5f},
                               {5, 83, 1},       {6, 81, 1},        {7, 79, 1},    {8, 81, 0.5f},
                               {8.5f, 84, 0.5f}, {9, 88, 1},        {10, 84, 1},   {11, 81, 1},
                               {12, 77, 0.5f},   {12.5f, 81, 0.5f}, {13, 84, 1},   {14, 79, 1.5f},
                               {15.5f, 76, 0.5f}};
    for (const auto& m : melody) song.melody.push_back({m[0], m[1], m[2]});
    clips["bgmClipElectricRomeo"] =
        Render("bgmClipElectricRomeo", song, Wave::Square, 0.1f, false, 0.0f, 0.07f);
  }
}

void MakeInGame(ClipMap& clips) {
  {  // In game: light and unobtrusive, so the board's sounds stay clear.
    Song song{100, 4, {65, 62, 60, 67}, {}};
    const float melody[][3] = {{0, 77, 1.5f}, {1.5f, 76, 0.5f}, {2, 74, 2},    {4, 74, 1},
                               {5, 72, 1},    {6, 69, 2},       {8, 72, 1.5f}, {9.5f, 74, 0.5f},
                               {10, 76, 2},   {12, 79, 1},      {13, 77, 1},   {14, 74, 2}};
    for (const auto& m : melody) song.melody.push_back({m[0], m[1], m[2]});
    clips["bgmClipbg"] = Render("bgmClipbg", song, Wave::Triangle, 0.14f, true, 0.035f, 0.05f);
  }
}

void MakeMainMenu(ClipMap& clips) {
  {  // Main menu: slow, warm pads with a music-box tune.
    Song song{84, 4, {60, 57, 65, 67}, {}};
    const float melody[][3] = {{0, 79, 2}, {2, 76, 1},  {3, 77, 1},  {4, 76, 2},  {6, 72, 2},
                               {8, 77, 2}, {10, 81, 1}, {11, 79, 1}, {12, 74, 3}, {15, 71, 1}};
    for (const auto& m : melody) song.melody.push_back({m[0], m[1], m[2]});
    clips["bgmClipmainmenu"] =
        Render("bgmClipmainmenu", song, Wave::Sine, 0.18f, true, 0.05f, 0.0f);
  }
}

// The parts are independent of each other: each can be made on its own
// thread. The title needs the menu's music and the effects at once; the
// other two pieces of music are made when first asked for, so they take
// no memory while the title shows.
using MakeFn = void (*)(ClipMap&);
constexpr MakeFn kParts[] = {MakeMainMenu, MakeEffects, MakeInGame, MakeElectricRomeo};
constexpr std::size_t kPartCount = std::size(kParts);
constexpr std::size_t kPreparedParts = 2;

std::size_t PartOf(const std::string& name) {
  if (name == "bgmClipmainmenu") return 0;
  if (name == "bgmClipbg") return 2;
  if (name == "bgmClipElectricRomeo") return 3;
  return 1;
}

ClipMap MakePart(MakeFn make) {
  ClipMap part;
  make(part);
  return part;
}

// A part's clips are handed over whole when it is done, so nothing a mixer
// may play is written after it is shared.
struct Workers {
  std::mutex mutex;
  std::array<std::shared_future<ClipMap>, kPartCount> parts;
};

Workers& TheWorkers() {
  static Workers workers;
  return workers;
}

// The part, being made or to be made by the first one who waits for it.
std::shared_future<ClipMap> Part(std::size_t index) {
  Workers& w = TheWorkers();
  std::lock_guard lock(w.mutex);
  auto& part = w.parts[index];
  if (!part.valid()) part = std::async(std::launch::deferred, MakePart, kParts[index]).share();
  return part;
}

}  // namespace

void SoundTool::Prepare() { StartParts(kPreparedParts); }

void SoundTool::PrepareAll() { StartParts(kPartCount); }

void SoundTool::StartParts(std::size_t count) {
  Workers& w = TheWorkers();
  std::lock_guard lock(w.mutex);
  for (std::size_t i = 0; i < count; ++i) {
    if (w.parts[i].valid()) continue;
    try {
      w.parts[i] = std::async(std::launch::async, MakePart, kParts[i]).share();
    } catch (const std::system_error&) {
      // No thread to spare: made when first asked for.
    }
  }
}

std::map<std::string, SoundTool::Clip> SoundTool::Synthesize() {
  ClipMap m;
  for (MakeFn make : kParts) make(m);
  return m;
}

const std::map<std::string, SoundTool::Clip>& SoundTool::Clips() {
  static const ClipMap clips = [] {
    ClipMap all;
    for (std::size_t i = 0; i < kPartCount; ++i) {
      const ClipMap& made = Part(i).get();
      all.insert(made.begin(), made.end());
    }
    return all;
  }();
  return clips;
}

SoundTool::Clip SoundTool::GetClip(const std::string& name) {
  const std::shared_future<ClipMap> part = Part(PartOf(name));
  const ClipMap& clips = part.get();
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second;
}

platform::AudioMixer* SoundTool::FindListener() {
  platform::AudioMixer* current = platform::AudioMixer::Current();
  if (current != mListener) {
    // Sources belong to the mixer that made them.
    sourceBGM_.reset();
    sourceSE_.reset();
    sourceSE2_.reset();
    sourceSE3_.reset();
    mListener = current;
  }
  return mListener;
}

SoundTool::Source SoundTool::Play(Source& channel, const Clip& clip, float volume, float pitch,
                                  bool loop, bool effect) {
  if (!clip) return nullptr;
  const float scaled = mGlobalVolume * volume;
  if (effect ? !(scaled > 0.01f) : !(scaled >= 0.0f)) return nullptr;
  platform::AudioMixer* listener = FindListener();
  if (!listener) return nullptr;
  if (!channel) channel = listener->CreateSource();
  channel->SetPitch(pitch);
  channel->SetLoop(effect ? false : loop);
  channel->SetClip(clip);
  channel->SetVolume(scaled / 100.0f);
  channel->Play();
  return channel;
}

SoundTool::Source SoundTool::PlaySoundBGM(const Clip& clip, float volume, float pitch, bool loop) {
  return Play(sourceBGM_, clip, volume, pitch, loop, false);
}

SoundTool::Source SoundTool::PlaySoundSE(const Clip& clip, float volume, float pitch, bool loop) {
  return Play(sourceSE_, clip, volume, pitch, loop, true);
}

SoundTool::Source SoundTool::PlaySoundSE2(const Clip& clip, float volume, float pitch, bool loop) {
  return Play(sourceSE2_, clip, volume, pitch, loop, true);
}

SoundTool::Source SoundTool::PlaySoundSE3(const Clip& clip, float volume, float pitch, bool loop) {
  return Play(sourceSE3_, clip, volume, pitch, loop, true);
}

void SoundTool::setVolumeBGM(int volume) {
  platform::Log::Write("SoundTool", "setVolumeBGM  volume=" + std::to_string(volume));
  FindListener();
  if (sourceBGM_) {
    platform::Log::Write("SoundTool", "setVolumeBGM  sourceBGM!=null");
    sourceBGM_->SetVolume(volume / 100.0f);
    platform::Log::Write("PlaySoundBGM", " sourceBGM.volume=" + Number(sourceBGM_->Volume()));
  }
}

void SoundTool::setVolumeSE(int volume) {
  FindListener();
  if (sourceSE_) sourceSE_->SetVolume(volume / 100.0f);
}

void SoundTool::setVolumeSE23(int volume) {
  FindListener();
  if (sourceSE2_) sourceSE2_->SetVolume(volume / 100.0f);
  if (sourceSE3_) sourceSE3_->SetVolume(volume / 100.0f);
}

void SoundTool::StopSound() {
  FindListener();
  if (sourceBGM_) {
    platform::Log::Write("stop", "bgm.");
    sourceBGM_->Stop();
  }
}

void SoundTool::StopSE() {
  FindListener();
  if (sourceSE_) sourceSE_->Stop();
}

void SoundTool::Reset() {
  sourceBGM_.reset();
  sourceSE_.reset();
  sourceSE2_.reset();
  sourceSE3_.reset();
  mListener = nullptr;
  mGlobalVolume = 1.0f;
}
