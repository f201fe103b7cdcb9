#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/motion/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/services/Http.h"

// Client of the maker's data server: keeps the player's highest stage and
// coins there under the Facebook id, brings them back on another device,
// and reports each start and each purchase. Every request is a form POST
// over verified HTTPS; the reads and uploads carry the player's access token
// in a header, so the server can check whose record it is. Without a server
// address the client sends nothing.
class DataServerManager : public platform::Behaviour {
 public:
  static constexpr const char* GAME_NAME = "Brimvale";
  static constexpr int UPLOAD_DELAY_SEC = 10;
  static constexpr int LAUNCH_DELAY_SEC = 5;
  static constexpr const char* FACEBOOK_ID_STORED = "FacebookIdStored";
  // The random id of this install, sent as the device id.
  static constexpr const char* DEVICE_ID_RECORD = "DataServerDeviceId";
  static constexpr const char* LOG_PREFIX = "DataServer ";
  // A read reply is a few numbers; anything much larger is not one.
  static constexpr std::size_t MAX_REPLY_BYTES = 64 * 1024;
  static constexpr int MAX_PROGRESS = 300;
  static constexpr int MAX_MONEY = 999999;

  // A read reply, checked: progress within 0..300 (negatives kept, they
  // never raise anything), money finite and within 0..999999.
  struct ServerRecord {
    int coins = 0;
    double money = 0;
    int cur_process = 0;
  };
  // Nothing (and why) for "false" or a reply that is not a whole record.
  static std::optional<ServerRecord> ParseRecord(const std::string& reply, std::string* why);

  DataServerManager() = default;
  ~DataServerManager() override;
  DataServerManager(const DataServerManager&) = delete;
  DataServerManager& operator=(const DataServerManager&) = delete;

  // Nothing before the scene object has started.
  static DataServerManager* GetInstance() { return instance_; }
  static void SetInstance(DataServerManager* instance) { instance_ = instance; }
  void Start() override;
  void OnDestroy() override;

  const std::string& Facebook_ID() const { return facebook_id; }
  // Only an id of digits is taken; it is stored and saved at once.
  void SetFacebook_ID(const std::string& id);
  bool HasFacebookId() const { return !facebook_id.empty(); }

  virtual bool ReadUserDataFromServer();
  // False (and nothing done) without a Facebook id.
  virtual bool UploadUserData();
  virtual void UploadLaunchEvent();
  virtual void UploadPaymentData(int money);

  // The random per-install id, made and stored on first use.
  static std::string DeviceId();

  std::string facebook_id;

  bool ReadUnderWay() const { return _readServerData; }
  bool UploadPending() const { return _waitingUpload; }

 private:
  platform::Routine ReadUserDataFromServerCo();
  platform::Routine UploadUserDataCo();
  platform::Routine UploadLaunchEventCo();
  platform::Routine UploadPaymentDataCo(int money);
  // Sends one form to the server; nullptr when none is set.
  std::shared_ptr<platform::HttpRequest> Send(const platform::HttpClient::Fields& fields,
                                              bool withToken);
  void Apply(const ServerRecord& record);

  static DataServerManager* instance_;
  bool _readServerData = false;
  bool _waitingUpload = false;
  // A change came while an upload was on its way: it goes out after it.
  bool _uploadDirty = false;
  // The id whose first read has had the server's answer.
  std::string _readAnsweredFor;
};
