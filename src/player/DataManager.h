#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

// Keeps byte records as Base64 text in the settings store. The two record
// operations are static and need no instance.
class DataManager : public platform::Behaviour {
 public:
  static void saveRecord(const std::string& name, const std::vector<std::uint8_t>& data);
  // Empty when the key is missing or its text is not valid Base64; callers
  // then fall back to their defaults.
  static std::vector<std::uint8_t> loadRecord(const std::string& name);
  // Called before a record that did not decode is replaced by its defaults:
  // when the store holds something under `name` that is not empty and not
  // `length` bytes of Base64, its text is kept under "<name>.bad" (or the
  // first free "<name>.bad-N"; a backup already holding the same text is
  // reused), saved, and one log line says so. Returns the backup key, or
  // empty when there was nothing to keep.
  static std::string KeepDamagedRecord(const std::string& name, std::size_t length);

  static DataManager* GetInstance() { return instance_; }
  void Start() override;
  void OnDestroy() override;
  ~DataManager() override;
  static void ClearInstance() { instance_ = nullptr; }

 private:
  static DataManager* instance_;
};
