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

  static DataManager* GetInstance() { return instance_; }
  void Start() override;
  void OnDestroy() override;
  ~DataManager() override;
  static void ClearInstance() { instance_ = nullptr; }

 private:
  static DataManager* instance_;
};
