#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"

// A store in a fresh temp folder, a fake clock and captured log lines. Restart()
// drops every record singleton and reopens the store, as a new run would.
class RecordsFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void Restart();
  static void ResetSingletons();

  platform::SettingsStore& Store() { return *store_; }
  // Every key with its stored value, for byte-identical comparisons.
  std::map<std::string, std::string> Snapshot() const;
  bool Logged(const std::string& line) const;

  platform::FakeClock clock_;
  std::vector<std::string> log_;
  std::filesystem::path dir_;

 private:
  std::unique_ptr<platform::SettingsStore> store_;
  platform::Log::Sink oldSink_;
};
