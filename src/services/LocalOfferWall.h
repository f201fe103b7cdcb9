#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/motion/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "services/OfferWallService.h"

namespace platform {
class GameObject;
}

// The desktop's offer wall. The currency balance comes from a small server
// when one is set (GET <server>/offerwall/balance, POST
// <server>/offerwall/spend with the amount; JSON replies), else from the
// file "offerwall.json" of the data folder ({"balance": N}), which a spend
// lowers. The wall itself is a window of the game listing the maker's
// games to try.
class LocalOfferWall : public platform::Behaviour, public OfferWallService {
 public:
  static constexpr const char* SERVER_SETTING = "offer_wall_server";
  static constexpr const char* FILE_NAME = "offerwall.json";
  static constexpr const char* CURRENCY = "coins";
  static constexpr std::size_t MAX_REPLY_BYTES = 4096;
  static constexpr int MAX_BALANCE = 999999;
  static constexpr int OVERLAY_DEPTH = 94000;

  ~LocalOfferWall() override;
  void Awake() override;
  void Update() override;
  // Frames only while notices wait to be given.
  double NextUpdateIn() const override { return notices_.empty() ? kAtRest : 0.0; }
  void OnDestroy() override;

  bool IsConnected() const override { return true; }
  void SetListener(const Listener* listener) override { listener_ = listener; }
  void RequestContent(const std::string& placement) override;
  bool IsContentReady(const std::string& placement) const override;
  bool IsContentAvailable(const std::string& placement) const override;
  void ShowContent(const std::string& placement) override;
  void GetCurrencyBalance() override;
  void SpendCurrency(int amount) override;

  // The balance in a reply or the file; nothing when it holds none.
  static std::optional<int> ParseBalance(const std::string& text, const char* member);
  std::filesystem::path FilePath() const;
  platform::GameObject* Window() const { return window_.get(); }
  void CloseWindow();

 private:
  void Post(std::function<void()> notice);
  std::string Server() const;
  platform::Routine BalanceFromServer(std::string url);
  platform::Routine SpendOnServer(std::string url, int amount);
  void SpendFromFile(int amount);
  int FileBalance() const;

  const Listener* listener_ = nullptr;
  std::deque<std::function<void()>> notices_;
  bool requested_ = false;
  bool ready_ = false;
  int lastBalance_ = 0;
  platform::Ref<platform::GameObject> window_;
  std::string shownPlacement_;
};
