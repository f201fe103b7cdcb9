// The player's byte records as the store holds them (Base64 text). The first
// byte picks the record; the rest is the stored text. Reading must never
// crash, a damaged record is kept aside and defaults take its place, and
// Base64 must give back what it encoded.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "player/Base64.h"
#include "player/RecordManager.h"
#include "player/SettingManager.h"
#include "player/UserManager.h"

namespace {

struct Record {
  const char* key;
  void (*read)();
};

const Record kRecords[] = {
    {UserManager::RECORD_NAME,
     [] {
       UserManager::ResetInstance();
       UserManager::GetInstance();
       UserManager::ResetInstance();
     }},
    {SettingManager::RECORD_NAME,
     [] {
       SettingManager::ResetInstance();
       SettingManager::GetInstance();
       SettingManager::ResetInstance();
     }},
    {RecordManager::RECORD_NAME,
     [] {
       RecordManager::ResetInstance();
       RecordManager::GetInstance();
       RecordManager::ResetInstance();
     }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    platform::Log::SetSink([](const std::string&) {});
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const Record& record = kRecords[data[0] % std::size(kRecords)];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  if (auto bytes = Base64::Decode(text)) {
    const auto again = Base64::Decode(Base64::Encode(*bytes));
    if (!again || *again != *bytes) std::abort();
  }

  std::unique_ptr<platform::SettingsStore> store = platform::SettingsStore::InMemory();
  platform::SettingsStore::SetCurrent(store.get());
  store->SetString(record.key, text);
  record.read();
  // Read again what the first read left behind: it must read cleanly.
  record.read();
  platform::SettingsStore::SetCurrent(nullptr);
  return 0;
}
