#pragma once

#include <string>

// Client of the maker's data server. For now it holds only the operations the
// player record calls; the requests themselves come with the online services.
class DataServerManager {
 public:
  virtual ~DataServerManager() = default;

  // Nothing before the scene object has started.
  static DataServerManager* GetInstance() { return instance_; }
  static void SetInstance(DataServerManager* instance) { instance_ = instance; }
  void Start() { instance_ = this; }

  // False (and nothing done) without a Facebook id.
  virtual bool UploadUserData();

  std::string facebook_id;

 private:
  static DataServerManager* instance_;
};
