#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The player record: name, high score, current stage, coins and three flags,
// stored whole as one 25-byte record after every change that matters.
class UserManager {
 public:
  static constexpr int NAME_LEN = 10;
  static constexpr const char* RECORD_NAME = "UserRecord";
  static constexpr int RECORD_LEN = 25;
  static constexpr const char* AD_DISABLE_RECORD = "AdDisableRecord";
  static constexpr const char* DEFAULT_NAME = "HIGH SCORE";
  static constexpr int MAX_CORNS = 999999;

  static UserManager* GetInstance();
  // Drops the singleton so that the next GetInstance reads the store again.
  static void ResetInstance();

  void Init();
  void InitDefault();
  void ParseRecord(const std::vector<std::uint8_t>& data);
  void Flush();

  void SetUserName(const std::string& name);
  std::string GetUserName() const;
  void SetNewHighScore(int newHighScore);
  int GetHighScore() const { return _highScore; }

  int Stage() const { return _stage; }
  void SetStage(int stage);

  int Corns() const { return _corns; }
  void SetCorns(int corns);
  void AddCorns(int v);
  void UseCorns(int v);

  bool Plus2Min() const { return _plus2Min; }
  void SetPlus2Min(bool v);
  bool Plus5Min() const { return _plus5Min; }
  void SetPlus5Min(bool v);
  bool NotifiedForReview() const { return _notifiedForReview; }
  // In memory only; stored with the next change that flushes.
  void SetNotifiedForReview(bool v) { _notifiedForReview = v; }

  bool AdDisabled() const;
  void SetAdDisabled(bool v);

  int CHUI_COST_CORNS = 0;

 private:
  UserManager() = default;
  void UploadToServer();

  static std::unique_ptr<UserManager> instance_;

  int _highScore = 0;
  std::string _name = DEFAULT_NAME;
  int _stage = 1;
  int _corns = 2000;
  bool _plus2Min = false;
  bool _plus5Min = false;
  bool _notifiedForReview = false;
};
