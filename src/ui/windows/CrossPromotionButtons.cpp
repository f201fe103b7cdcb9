/*
 * Opens store pages of other games through the message window. The download button asks the
 * house-ad manager again each frame, shows or hides itself by alpha, and takes clicks only while
 * shown; the other button has no such state and depends on its index alone. Both turn a number
 * into a settings key and open nothing when the number is out of range or the setting fails its
 * check.
 */
#include "ui/windows/CrossPromotionButtons.h"

#include "platform/scene/GameObject.h"
#include "platform/widgets/Widget.h"
#include "services/HouseAdManager.h"
#include "services/ServiceAddresses.h"
#include "ui/views/ButtonCalls.h"
#include "ui/windows/MessageWindow.h"

namespace {

void Open(const std::string& url) {
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->OpenUrl(url);
}

bool Due() {
  HouseAdManager* ads = HouseAdManager::GetInstance();
  return ads != nullptr && ads->ShouldShowHouseAd();
}

}  // namespace

std::string CrossPromotionDownloadButtonScript::PackageId(int i) {
  if (i < 1 || i > ENTRIES) return {};
  const std::string key = "cross_promotion_" + std::to_string(i);
  const std::string id =
      ServiceAddresses::Get(key.c_str(), ("com.brimvale.game" + std::to_string(i)).c_str());
  return HouseAdManager::IsSafePackageId(id) ? id : std::string();
}

void CrossPromotionDownloadButtonScript::SetAlpha(float a) {
  if (auto* w = gameObject()->GetComponent<platform::Widget>()) w->SetAlpha(a);
}

void CrossPromotionDownloadButtonScript::Start() { SetAlpha(0.0f); }

void CrossPromotionDownloadButtonScript::Update() {
  // While the button is held its state is frozen, so it cannot vanish between press and release.
  if (_press) return;
  _enable = Due();
  SetAlpha(_enable ? 1.0f : 0.0f);
}

// A release always clears the flag; a press while hidden never sets it.
void CrossPromotionDownloadButtonScript::OnPress(bool pressed) { _press = _enable && pressed; }

void CrossPromotionDownloadButtonScript::OnClick() {
  if (!_enable) return;
  ButtonCalls::Click();
  const std::string id = PackageId(_cIndex);
  if (!id.empty()) Open("market://details?id=" + id);
}

std::string AdsAppClick::StoreAddress(int id) {
  if (id < 1 || id > APP_COUNT) return {};
  const std::string key = "ads_app_" + std::to_string(id);
  const std::string url = ServiceAddresses::Get(key.c_str(), "");
  // A search limited to position 0 can match only at the start, so this is a prefix test.
  return url.rfind("itms-apps://", 0) == 0 ? url : std::string();
}

void AdsAppClick::OnClick() {
  const std::string url = StoreAddress(appid);
  if (!url.empty()) Open(url);
}
