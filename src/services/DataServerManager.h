#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

// Client of the maker's data server. For now it holds only the operations the
// player record calls; the requests themselves come with the online services.
class DataServerManager : public platform::Behaviour {
 public:
  ~DataServerManager() override;

  // Nothing before the scene object has started.
  static DataServerManager* GetInstance() { return instance_; }
  static void SetInstance(DataServerManager* instance) { instance_ = instance; }
  void Start() override { instance_ = this; }
  void OnDestroy() override;

  // False (and nothing done) without a Facebook id.
  virtual bool UploadUserData();

  std::string facebook_id;

 private:
  static DataServerManager* instance_;
};
