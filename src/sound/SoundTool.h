#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "platform/services/Audio.h"

// The audio layer beneath MusicManager: one music channel and three effect
// channels on the engine's mixer, a global volume, and the game's sounds,
// synthesized once and kept.
class SoundTool {
 public:
  using Clip = std::shared_ptr<const platform::AudioClip>;
  using Source = std::shared_ptr<platform::AudioSource>;

  // Volumes are percentages 0..100, scaled by the global volume.
  static Source PlaySoundBGM(const Clip& clip, float volume, float pitch, bool loop);
  static Source PlaySoundSE(const Clip& clip, float volume, float pitch, bool loop);
  static Source PlaySoundSE2(const Clip& clip, float volume, float pitch, bool loop);
  static Source PlaySoundSE3(const Clip& clip, float volume, float pitch, bool loop);

  static void setVolumeBGM(int volume);
  static void setVolumeSE(int volume);
  // Effect channels 2 and 3, which only PlaySE sets otherwise.
  static void setVolumeSE23(int volume);
  static void StopSound();
  static void StopSE();

  static float soundVolume() { return mGlobalVolume; }
  static void soundVolume(float volume) { mGlobalVolume = volume; }

  static Source sourceBGM() { return sourceBGM_; }
  static Source sourceSE() { return sourceSE_; }
  static Source sourceSE2() { return sourceSE2_; }
  static Source sourceSE3() { return sourceSE3_; }

  // Every clip of the game by name ("seCorns", "bgmClipbg", ...), made on
  // first use and shared afterwards. Null for an unknown name.
  static Clip GetClip(const std::string& name);
  static const std::map<std::string, Clip>& Clips();
  // Starts making the effects and the title's music on worker threads, so
  // that they are ready by the time the game asks; GetClip and Clips wait
  // for what is not done, and make what was not started.
  static void Prepare();
  // The same for every clip, the music of the stages included.
  static void PrepareAll();
  // Synthesizes every clip afresh (Clips() does it once).
  static std::map<std::string, Clip> Synthesize();

  // Drops the channels (the mixer they belong to may be gone) and the global
  // volume; the synthesized clips stay.
  static void Reset();

 private:
  // The listener is the running mixer; without one nothing plays.
  // Starts the first count parts of the clips that are not started yet.
  static void StartParts(std::size_t count);
  static platform::AudioMixer* FindListener();
  static Source Play(Source& channel, const Clip& clip, float volume, float pitch, bool loop,
                     bool effect);

  static platform::AudioMixer* mListener;
  static Source sourceBGM_;
  static Source sourceSE_;
  static Source sourceSE2_;
  static Source sourceSE3_;
  static float mGlobalVolume;
};
