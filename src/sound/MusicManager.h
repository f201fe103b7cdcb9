/*
 * Declares a scene behaviour that offers playback by integer cue number, with separate calls for
 * music and for effects. The clips sit in public members as shared pointers to const audio data,
 * so a clip lives on while anyone still holds it. A static raw pointer gives the rest of the game
 * access to the instance without owning it, so callers have to test it for null.
 */
#pragma once

#include <array>
#include <memory>

#include "platform/scene/Behaviour.h"
#include "platform/services/Audio.h"

// Plays the music and the sound effects of the whole game by number, as the
// music and sound options allow.
class MusicManager : public platform::Behaviour {
 public:
  using Clip = std::shared_ptr<const platform::AudioClip>;

  // Music and effect ids are separate number ranges that overlap: 2 is BGM_CLIP_BG for PlayBGM but
  // SE_CLIP_FALL_GROUND for PlaySE. An id means nothing without the method it goes to.
  static constexpr int BGM_CLIP_ELECTRIC_ROMEO = 1;
  static constexpr int BGM_CLIP_BG = 2;
  static constexpr int BGM_CLIP_MAINMENU = 3;

  static constexpr int SE_CLIP_DESTROYING = 1;
  static constexpr int SE_CLIP_FALL_GROUND = 2;
  static constexpr int SE_CLIP_DESTROY = 3;
  static constexpr int SE_CLIP_STAGE_WIN = 4;
  static constexpr int SE_CLIP_STAGE_LOSE = 5;
  static constexpr int SE_CLIP_MAGIC_YELLOW = 6;
  static constexpr int SE_CLIP_MAGIC_CLOCK = 7;
  // Combo ids run without a gap, so the id is the step plus 6: step 4 gives 10. Keep them
  // consecutive if code computes the id.
  static constexpr int SE_CLIP_COMBO_2 = 8;
  static constexpr int SE_CLIP_COMBO_3 = 9;
  static constexpr int SE_CLIP_COMBO_4 = 10;
  static constexpr int SE_CLIP_COMBO_5 = 11;
  static constexpr int SE_CLIP_COMBO_6 = 12;
  static constexpr int SE_CLIP_COMBO_7 = 13;
  static constexpr int SE_CLIP_MGIC_ORIG = 14;
  static constexpr int SE_CLIP_STAGE_COMPLETE = 15;
  static constexpr int SE_CLIP_CHAIN_OUT = 16;
  static constexpr int SE_CLIP_WARNING = 17;
  static constexpr int SE_CLIP_CORNS = 18;
  static constexpr int SE_CLIP_USE_CORNS = 19;
  static constexpr int SE_CLIP_SAND = 20;
  static constexpr int SE_CLIP_ROCK = 21;
  static constexpr int SE_CLIP_COMPLETE = 30;
  // Selection ids are 30 plus the step, while seSelect counts from 0: step 10 has id 40 and
  // element 9.
  static constexpr int SE_CLIP_SELECT_1 = 31;
  static constexpr int SE_CLIP_SELECT_2 = 32;
  static constexpr int SE_CLIP_SELECT_3 = 33;
  static constexpr int SE_CLIP_SELECT_4 = 34;
  static constexpr int SE_CLIP_SELECT_5 = 35;
  static constexpr int SE_CLIP_SELECT_6 = 36;
  static constexpr int SE_CLIP_SELECT_7 = 37;
  static constexpr int SE_CLIP_SELECT_8 = 38;
  static constexpr int SE_CLIP_SELECT_9 = 39;
  static constexpr int SE_CLIP_SELECT_10 = 40;

  MusicManager();
  ~MusicManager() override;
  // The static pointer can name one object only, so copies are ruled out.
  MusicManager(const MusicManager&) = delete;
  MusicManager& operator=(const MusicManager&) = delete;

  // Nothing before the scene object has started.
  static MusicManager* GetInstance() { return instance_; }
  // Only forgets the pointer; the object itself is not destroyed.
  static void ClearInstance() { instance_ = nullptr; }
  void Start() override;
  void OnDestroy() override;

  void PlayBGM(int id, int volume);
  // volume is a percentage of the effects' level (100: as loud as a click).
  void PlaySE(int id, int volume, int source);
  void PlaySEPending(int /*id*/, int /*volume*/) {}
  void PlayButtonClickSound();
  void StopBGM();
  void StopSound();
  void SetSoundVolume(float volume);
  void SetBGMVolume(float volume);

  // The clip of cue id on channel source, or null when that pair does not sound.
  Clip CueClip(int id, int source) const;

  Clip bgmClipElectricRomeo;
  Clip bgmClipbg;
  Clip bgmClipmainmenu;
  Clip seClipDestroying;
  Clip seClipFallGround;
  Clip seClipDestroy;
  Clip seStageWin;
  Clip seStageLose;
  Clip seMagicYellow;
  Clip seMagicClock;
  Clip seCombo2;
  Clip seCombo3;
  Clip seCombo4;
  Clip seCombo5;
  Clip seCombo6;
  Clip seCombo7;
  Clip seMagicOrig;
  Clip seStageComplete;
  Clip seChainOut;
  Clip seWarning;
  Clip seCorns;
  Clip seUseCorns;
  Clip seSand;
  Clip seRock;
  Clip seComplete;
  std::array<Clip, 10> seSelect;  // seSelect1 .. seSelect10
  Clip seButton;

 private:
  static MusicManager* instance_;
};
