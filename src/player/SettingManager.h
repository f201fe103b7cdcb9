/*
 * Declares a lazily created singleton whose getters answer from memory and whose setters store the
 * whole record at once.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The player's three on/off options, kept as the 3-byte "SettingRecord".
class SettingManager {
 public:
  static constexpr const char* RECORD_NAME = "SettingRecord";
  // One byte per option; ParseRecord accepts no other length.
  static constexpr int RECORD_LEN = 3;

  static SettingManager* GetInstance();
  static void ResetInstance();

  void Init();
  void ParseRecord(const std::vector<std::uint8_t>& data);
  void InitDefault();
  void Flush();

  bool IsMagicEffectEnable() const { return _magicEffectEnable; }
  bool IsBGMEnable() const { return _bgmEnable; }
  bool IsSEEnable() const { return _seEnable; }
  void SetMagicEffectEnable(bool enable);
  void SetBGMEnable(bool enable);
  void SetSEEnable(bool enable);

  // Assigning these fields directly changes memory only, until something calls Flush.
  bool _magicEffectEnable = true;
  bool _bgmEnable = true;
  bool _seEnable = true;

 private:
  SettingManager() = default;
  static std::unique_ptr<SettingManager> instance_;
};
