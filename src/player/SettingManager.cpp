/*
 * Loads three on/off options from a byte record on the first GetInstance and writes all three back
 * on each setter call. ParseRecord and Flush rely on the same byte order, so a change to one needs
 * the same change to the other. Data of any length but RECORD_LEN turns every option on and
 * rewrites the record.
 */
#include "player/SettingManager.h"

#include <string>

#include "platform/services/Log.h"
#include "player/DataManager.h"

std::unique_ptr<SettingManager> SettingManager::instance_;

namespace {
const char* TrueFalse(bool v) { return v ? "True" : "False"; }
}  // namespace

SettingManager* SettingManager::GetInstance() {
  if (!instance_) {
    instance_.reset(new SettingManager());
    instance_->Init();
  }
  return instance_.get();
}

// The next GetInstance builds a new object and loads the record again.
void SettingManager::ResetInstance() { instance_.reset(); }

void SettingManager::Init() { ParseRecord(DataManager::loadRecord(RECORD_NAME)); }

void SettingManager::ParseRecord(const std::vector<std::uint8_t>& data) {
  if (data.size() == static_cast<std::size_t>(RECORD_LEN)) {
    platform::Log::Write("Setting", "data parse record succeed.");
    // Any non-zero byte reads as on, although Flush itself writes just 0 or 1.
    _magicEffectEnable = data[0] != 0;
    _bgmEnable = data[1] != 0;
    _seEnable = data[2] != 0;
    platform::Log::Write("Setting", std::string("data ParseRecord:") +
                                        TrueFalse(_magicEffectEnable) + "," +
                                        TrueFalse(_bgmEnable) + "," + TrueFalse(_seEnable));
    return;
  }
  // Runs before Flush, because Flush saves the defaults under this same name.
  DataManager::KeepDamagedRecord(RECORD_NAME, RECORD_LEN);
  InitDefault();
  platform::Log::Write("Setting", "data parse record failed.");
  Flush();
}

void SettingManager::InitDefault() {
  _magicEffectEnable = true;
  _bgmEnable = true;
  _seEnable = true;
}

void SettingManager::Flush() {
  DataManager::saveRecord(RECORD_NAME, {static_cast<std::uint8_t>(_magicEffectEnable ? 1 : 0),
                                        static_cast<std::uint8_t>(_bgmEnable ? 1 : 0),
                                        static_cast<std::uint8_t>(_seEnable ? 1 : 0)});
  platform::Log::Write("Setting", std::string("data Flush:") + TrueFalse(_magicEffectEnable) + "," +
                                      TrueFalse(_bgmEnable) + "," + TrueFalse(_seEnable));
}

void SettingManager::SetMagicEffectEnable(bool enable) {
  _magicEffectEnable = enable;
  Flush();
}

void SettingManager::SetBGMEnable(bool enable) {
  _bgmEnable = enable;
  Flush();
}

void SettingManager::SetSEEnable(bool enable) {
  _seEnable = enable;
  Flush();
}
