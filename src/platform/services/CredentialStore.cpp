/*
 * Keeps named strings in a map, filled once from a JSON object on disk and written back only when
 * Save() runs; Set and Erase change memory alone. An empty path marks a store without a file, for
 * which Save() writes nothing and reports success. One store can be published through a
 * process-wide pointer, which does not own it.
 */
#include "platform/services/CredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/services/Log.h"

namespace platform {

namespace {

CredentialStore* g_current = nullptr;

// Loops because write() may take fewer bytes than asked: of 100 bytes it may take 60, and the next
// turn sends the other 40.
bool WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::unique_ptr<CredentialStore> CredentialStore::Open(const std::filesystem::path& dataDir) {
  std::unique_ptr<CredentialStore> store(new CredentialStore());
  if (dataDir.empty()) return store;
  store->path_ = dataDir / FILE_NAME;
  std::ifstream in(store->path_, std::ios::binary);
  if (!in) return store;
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions off, malformed text gives a discarded value, which fails the is_object() test
  // below.
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (!doc.is_object()) {
    Log::Warn("Credentials", "the credentials file cannot be read; starting without");
    return store;
  }
  for (const auto& [key, value] : doc.items()) {
    if (value.is_string()) store->values_[key] = value.get<std::string>();
  }
  return store;
}

std::unique_ptr<CredentialStore> CredentialStore::InMemory() {
  return std::unique_ptr<CredentialStore>(new CredentialStore());
}

// A missing key and a stored empty string look the same to the caller.
std::string CredentialStore::Get(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

void CredentialStore::Set(const std::string& key, const std::string& value) {
  values_[key] = value;
}

void CredentialStore::Erase(const std::string& key) { values_.erase(key); }

bool CredentialStore::Save() {
  if (path_.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(path_.parent_path(), ec);
  const std::string data = nlohmann::json(values_).dump();
  const std::string temp = path_.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Warn("Credentials",
              "cannot write the credentials file; the login lasts until the game ends");
    return false;
  }
  // An older file may have been made with wider rights.
  const bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
  ::close(fd);
  // The rename comes after the sync, so the old file stays in place until the new bytes are
  // written out.
  if (!ok || std::rename(temp.c_str(), path_.c_str()) != 0) {
    ::unlink(temp.c_str());
    Log::Warn("Credentials",
              "cannot write the credentials file; the login lasts until the game ends");
    return false;
  }
  return true;
}

CredentialStore* CredentialStore::Current() { return g_current; }

void CredentialStore::SetCurrent(CredentialStore* store) { g_current = store; }

}  // namespace platform
