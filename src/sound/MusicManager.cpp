/*
 * Maps numeric cue and music ids to clips and plays them through SoundTool, on one music channel
 * and three effect channels. Effect clips are fetched in the constructor, music clips on first
 * use. PlaySE passes through three gates: the effects setting, the channel table in CueChannels
 * and the clip lookup in CueClip; a cue stopped at one of them is silently skipped. The player's
 * settings are read at each play, while the volume setters act on the channels directly.
 */
#include "sound/MusicManager.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "platform/services/Log.h"
#include "player/SettingManager.h"
#include "sound/SoundTool.h"

MusicManager* MusicManager::instance_ = nullptr;

namespace {

constexpr int kMusicPercent = 40;
constexpr int kEffectPercent = 36;

// Channels on which each cue sounds, as bits 1..3.
constexpr int Ch(bool one, bool two, bool three) {
  // Channel n is bit n, so bit 0 stays unused: Ch(true, false, true) is 2 | 8 = 10.
  return (one ? 2 : 0) | (two ? 4 : 0) | (three ? 8 : 0);
}

// The numbers here must agree with the SE_CLIP_ constants used in CueClip. A new cue needs an
// entry in both switches, or it makes no sound.
int CueChannels(int id) {
  switch (id) {
    case 1:
    case 2:
    case 3:
      return Ch(true, false, true);
    case 4:
    case 7:
    case 10:
    case 11:
    case 12:
      return Ch(false, true, true);
    case 5:
    case 6:
    case 8:
    case 9:
    case 13:
    case 14:
    case 20:
      return Ch(false, false, true);
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 21:
    case 30:
      return Ch(false, true, false);
    default:
      // Ids 31 to 40 sound on channel 3 only; other unlisted ids get no channel.
      return id >= 31 && id <= 40 ? Ch(false, false, true) : 0;
  }
}

std::string Number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

bool EffectsOn() { return SettingManager::GetInstance()->IsSEEnable(); }

}  // namespace

MusicManager::MusicManager() {
  // Music is fetched when first played: the title holds only its own, and
  // the scene is built while that is still being made.
  seClipDestroying = SoundTool::GetClip("seClipDestroying");
  seClipFallGround = SoundTool::GetClip("seClipFallGround");
  seClipDestroy = SoundTool::GetClip("seClipDestroy");
  seStageWin = SoundTool::GetClip("seStageWin");
  seStageLose = SoundTool::GetClip("seStageLose");
  seMagicYellow = SoundTool::GetClip("seMagicYellow");
  seMagicClock = SoundTool::GetClip("seMagicClock");
  seCombo2 = SoundTool::GetClip("seCombo2");
  seCombo3 = SoundTool::GetClip("seCombo3");
  seCombo4 = SoundTool::GetClip("seCombo4");
  seCombo5 = SoundTool::GetClip("seCombo5");
  seCombo6 = SoundTool::GetClip("seCombo6");
  seCombo7 = SoundTool::GetClip("seCombo7");
  seMagicOrig = SoundTool::GetClip("seMagicOrig");
  seStageComplete = SoundTool::GetClip("seStageComplete");
  seChainOut = SoundTool::GetClip("seChainOut");
  seWarning = SoundTool::GetClip("seWarning");
  seCorns = SoundTool::GetClip("seCorns");
  seUseCorns = SoundTool::GetClip("seUseCorns");
  seSand = SoundTool::GetClip("seSand");
  seRock = SoundTool::GetClip("seRock");
  seComplete = SoundTool::GetClip("seComplete");
  // Clip names count from 1 and the array from 0, so seSelect[0] holds "seSelect1".
  for (int i = 0; i < 10; ++i) seSelect[i] = SoundTool::GetClip("seSelect" + std::to_string(i + 1));
  seButton = SoundTool::GetClip("seButton");
}

MusicManager::~MusicManager() {
  if (instance_ == this) instance_ = nullptr;
}

void MusicManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void MusicManager::Start() {
  instance_ = this;
  platform::Log::Write("MusicManager", "start background music");
  PlayBGM(BGM_CLIP_MAINMENU, 100);
}

// The volume argument is ignored: the level is kMusicPercent, or 0 when music is switched off. The
// track is handed to SoundTool even at 0.
void MusicManager::PlayBGM(int id, int /*volume*/) {
  const int percent = SettingManager::GetInstance()->IsBGMEnable() ? kMusicPercent : 0;
  Clip clip;
  switch (id) {
    case BGM_CLIP_ELECTRIC_ROMEO:
      // Fetched once and kept in the member; an empty result is asked for again at the next play.
      if (!bgmClipElectricRomeo) bgmClipElectricRomeo = SoundTool::GetClip("bgmClipElectricRomeo");
      clip = bgmClipElectricRomeo;
      break;
    case BGM_CLIP_BG:
      if (!bgmClipbg) bgmClipbg = SoundTool::GetClip("bgmClipbg");
      clip = bgmClipbg;
      break;
    case BGM_CLIP_MAINMENU:
      if (!bgmClipmainmenu) bgmClipmainmenu = SoundTool::GetClip("bgmClipmainmenu");
      clip = bgmClipmainmenu;
      break;
    default:
      // An unknown id leaves the current music as it is.
      return;
  }
  SoundTool::PlaySoundBGM(clip, static_cast<float>(percent), 1.0f, true);
}

MusicManager::Clip MusicManager::CueClip(int id, int source) const {
  // The range test comes first so that the shift only sees 1 to 3. For cue 1 the mask is 10:
  // source 2 tests bit 4 and gets nothing, source 3 tests bit 8 and passes.
  if (source < 1 || source > 3 || (CueChannels(id) & (1 << source)) == 0) return nullptr;
  switch (id) {
    case SE_CLIP_DESTROYING:
      return seClipDestroying;
    case SE_CLIP_FALL_GROUND:
      return seClipFallGround;
    case SE_CLIP_DESTROY:
      return seClipDestroy;
    case SE_CLIP_STAGE_WIN:
      return seStageWin;
    case SE_CLIP_STAGE_LOSE:
      return seStageLose;
    case SE_CLIP_MAGIC_YELLOW:
      return seMagicYellow;
    case SE_CLIP_MAGIC_CLOCK:
      return seMagicClock;
    case SE_CLIP_COMBO_2:
      return seCombo2;
    case SE_CLIP_COMBO_3:
      return seCombo3;
    case SE_CLIP_COMBO_4:
      return seCombo4;
    case SE_CLIP_COMBO_5:
      return seCombo5;
    case SE_CLIP_COMBO_6:
      return seCombo6;
    case SE_CLIP_COMBO_7:
      return seCombo7;
    case SE_CLIP_MGIC_ORIG:
      return seMagicOrig;
    case SE_CLIP_STAGE_COMPLETE:
      return seStageComplete;
    case SE_CLIP_CHAIN_OUT:
      return seChainOut;
    case SE_CLIP_WARNING:
      return seWarning;
    case SE_CLIP_CORNS:
      return seCorns;
    case SE_CLIP_USE_CORNS:
      return seUseCorns;
    case SE_CLIP_SAND:
      return seSand;
    case SE_CLIP_ROCK:
      return seRock;
    case SE_CLIP_COMPLETE:
      return seComplete;
    default:
      // The range check keeps the index within the ten select clips.
      if (id >= SE_CLIP_SELECT_1 && id <= SE_CLIP_SELECT_10) return seSelect[id - SE_CLIP_SELECT_1];
      return nullptr;
  }
}

void MusicManager::PlaySE(int id, int volume, int source) {
  if (!EffectsOn()) return;
  const Clip clip = CueClip(id, source);
  if (!clip) return;
  if (id == SE_CLIP_COMPLETE && source == 2) {
    platform::Log::Write("PlaySE", "enter 2222 SE_CLIP_COMPLETE");
  }
  // The volume is a share of the effects' level: 100 is as loud as a click,
  // the many small destroy sounds of a match ask for less.
  const float percent = kEffectPercent * static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
  switch (source) {
    case 1:
      SoundTool::PlaySoundSE(clip, percent, 1.0f, false);
      break;
    case 2:
      SoundTool::PlaySoundSE2(clip, percent, 1.0f, false);
      break;
    // Only source 3 gets here, as CueClip has already refused anything outside 1 to 3.
    default:
      SoundTool::PlaySoundSE3(clip, percent, 1.0f, false);
      break;
  }
}

void MusicManager::PlayButtonClickSound() {
  // A press means the player is moving on from the title: the stages'
  // music is made in the background from now, before it is first played.
  SoundTool::PrepareAll();
  if (!EffectsOn()) return;
  // Goes straight to the first channel at the full effects' level, without the cue tables.
  SoundTool::PlaySoundSE(seButton, kEffectPercent, 1.0f, false);
}

void MusicManager::StopBGM() { SoundTool::StopSound(); }

void MusicManager::StopSound() { SoundTool::StopSE(); }

void MusicManager::SetSoundVolume(float volume) {
  platform::Log::Write("SetSoundVolume", " volume=" + Number(volume));
  // Works as a switch: any positive volume becomes the fixed effects' level, the same 36 percent
  // as kEffectPercent, and 0 stays silent. The two values must be changed together.
  if (volume > 0) volume = 0.36f;
  // Adding 0.5 rounds to the nearest whole number, since the cast alone would cut a product just
  // under 36 down to 35.
  const int percent = static_cast<int>(volume * 100 + 0.5f);
  SoundTool::setVolumeSE(percent);
  // Effects still ringing on the other two channels go quiet too.
  SoundTool::setVolumeSE23(percent);
}

void MusicManager::SetBGMVolume(float volume) {
  platform::Log::Write("SetBGMVolume", " volume=" + Number(volume));
  // The same switch for music: 0.1 and 1.0 both end as 40 percent, matching kMusicPercent.
  if (volume > 0) volume = 0.4f;
  SoundTool::setVolumeBGM(static_cast<int>(volume * 100 + 0.5f));
}
