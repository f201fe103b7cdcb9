/*
 * Keeps the player's avatar, name and picture, and moves the avatar over the stage map. Start
 * registers the instance and loads the stored name and picture; the first Update places the
 * avatar. Two kinds of movement write the same position: the tween that GotoStage starts, and the
 * frame-by-frame walk that MoveTo arms and Update carries out. SetToStagePosIm stops both before
 * it places the avatar. Picture changes go through ShowPicture, which shows either the picture or
 * the default icon.
 */
#include "services/FacebookPlayer.h"

#include <algorithm>
#include <vector>

#include "platform/motion/Tween.h"
#include "platform/services/ImageCodec.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "player/Base64.h"
#include "stages/StageManager.h"
#include "ui/map/MapPanel.h"

using platform::Vec3;

FacebookPlayer* FacebookPlayer::instance_ = nullptr;

namespace {

platform::SettingsStore* Store() { return platform::SettingsStore::Current(); }

}  // namespace

// Clears the pointer only while it still names this object, so a later instance that registered
// itself in Start stays reachable.
FacebookPlayer::~FacebookPlayer() {
  if (instance_ == this) instance_ = nullptr;
}

void FacebookPlayer::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

// With a stage button at (200, 100) the avatar stands at (122, 104), since the y offset is
// negative. Without a map the offsets are taken from a default Vec3.
Vec3 FacebookPlayer::AvatarPosition(int stage) {
  MapPanel* map = MapPanel::GetInstance();
  const Vec3 at = map != nullptr ? map->GetStagePosition(stage) : Vec3{};
  return {at.x - X_OFFSET_AMT, at.y - Y_OFFSET_AMT, -1.0f};
}

void FacebookPlayer::Start() {
  instance_ = this;
  platform::SettingsStore* store = Store();
  name = store != nullptr ? store->GetString(PLAYER_NAME_RECORD, "You") : std::string("You");
  if (playerName) {
    playerName->text = name;
    playerName->text = "me";
  }
  // Uses the same distance that AvatarPosition subtracts from x, with the opposite sign.
  if (ringSprite) {
    platform::GameObject* ring = ringSprite->gameObject();
    const Vec3 p = ring->localPosition();
    ring->SetLocalPosition({X_OFFSET_AMT, p.y, p.z});
  }
  ReadTexture();
}

void FacebookPlayer::Update() {
  if (!inited) {
    inited = true;
    // Before any stage is passed the avatar waits at the first one, not at
    // the map's origin.
    if (playerObj)
      playerObj->SetLocalPosition(AvatarPosition(std::max(1, StageManager::HighestStage())));
  }
  // Each frame covers a fifth of the distance left: from 100 units away the steps are 20, 16, 12.8
  // and so on. This only approaches the target, so frame 61 sets it exactly and ends the walk.
  if (moving && playerObj) {
    ++moveIndex;
    if (moveIndex <= MOVE_FRAMES) {
      const Vec3 p = playerObj->localPosition();
      playerObj->SetLocalPosition(p + (targetPos - p) * speedFactor);
    } else {
      moving = false;
      playerObj->SetLocalPosition(targetPos);
    }
  }
}

void FacebookPlayer::SetPlayerName(const std::string& playerName_) {
  name = playerName_;
  if (platform::SettingsStore* store = Store()) {
    store->SetString(PLAYER_NAME_RECORD, name);
    store->Save();
  }
  if (playerName) playerName->text = name;
}

void FacebookPlayer::ShowPicture() {
  const bool shown = texture != nullptr;
  if (playerIcon) {
    playerIcon->image = texture;
    playerIcon->SetAlpha(shown ? 1.0f : 0.0f);
    if (shown) playerIcon->gameObject()->SetDepth(AVATAR_DEPTH);
  }
  if (defaultIcon) defaultIcon->SetAlpha(shown ? 0.0f : 1.0f);
}

// A null picture is ignored and leaves both the shown picture and the stored one as they are.
void FacebookPlayer::SetPlayerTexture(std::shared_ptr<const platform::Image> tex) {
  if (!tex) return;
  texture = std::move(tex);
  ShowPicture();
  SaveTexture();
}

void FacebookPlayer::SaveTexture() {
  platform::SettingsStore* store = Store();
  if (store == nullptr || !texture) return;
  const std::string png = platform::ImageCodec::EncodePng(*texture);
  // A failed encoding returns before the first write, so the earlier record survives.
  if (png.empty()) return;
  store->SetString(PLAYER_PROFILE_RECORD,
                   Base64::Encode(std::vector<std::uint8_t>(png.begin(), png.end())));
  store->SetInt(PLAYER_PROFILE_RECORD_W, texture->width);
  store->SetInt(PLAYER_PROFILE_RECORD_H, texture->height);
  store->Save();
}

void FacebookPlayer::ReadTexture() {
  // Dropped first, so a missing or undecodable record ends with the default icon when ShowPicture
  // runs.
  texture.reset();
  platform::SettingsStore* store = Store();
  const std::string text = store != nullptr ? store->GetString(PLAYER_PROFILE_RECORD, "") : "";
  if (!text.empty()) {
    // A record that cannot be read counts as no picture.
    if (auto bytes = Base64::Decode(text)) {
      const std::string png(bytes->begin(), bytes->end());
      texture = platform::ImageCodec::Decode(png, platform::ImageCodec::Limits{});
    }
  }
  ShowPicture();
}

// Tests only that a record exists, not that it decodes.
bool FacebookPlayer::HavePlayerTexture() const {
  platform::SettingsStore* store = Store();
  return store != nullptr && !store->GetString(PLAYER_PROFILE_RECORD, "").empty();
}

// Empties the record only; the picture in memory stays on screen until ReadTexture runs.
void FacebookPlayer::ClearSavedTexture() {
  platform::SettingsStore* store = Store();
  if (store == nullptr) return;
  store->SetString(PLAYER_PROFILE_RECORD, "");
  store->SetInt(PLAYER_PROFILE_RECORD_W, 0);
  store->SetInt(PLAYER_PROFILE_RECORD_H, 0);
  store->Save();
}

void FacebookPlayer::ShowRing(bool shown) {
  if (ringSprite) ringSprite->gameObject()->SetActive(shown);
}

void FacebookPlayer::SetToStagePosIm(int targetStage) {
  targetStage = std::min(targetStage, MapPanel::STAGE_NUM);
  ShowRing(true);
  if (playerObj) {
    // A tween still running would go on moving the avatar away from the position set below.
    platform::Tween::Stop(playerObj.get(), platform::TweenProperty::Position);
    moving = false;
    playerObj->SetLocalPosition(AvatarPosition(targetStage));
  }
}

void FacebookPlayer::GotoStage(int targetStage) {
  // With highest stage 7, a target of 7 or less returns here and 8 goes on. A target beyond
  // STAGE_NUM also passes and is clamped to the last stage below.
  if (targetStage < StageManager::HighestStage() + 1 && targetStage <= MapPanel::STAGE_NUM) {
    platform::Log::Write("", "FacebookPlayer  not highest stage");
    return;
  }
  targetStage = std::min(targetStage, MapPanel::STAGE_NUM);
  ShowRing(false);
  StageManager::SetStageLocked(targetStage, false);
  if (MapPanel* map = MapPanel::GetInstance()) map->UpdateStageStatus(targetStage);
  if (!playerObj) return;
  // The callback runs after this call has returned, so it holds a Ref and tests it before using
  // the component.
  platform::Ref<FacebookPlayer> self(this);
  platform::Tween::MoveTo(playerObj.get(), AvatarPosition(targetStage), tweenTime)
      .SetEase(platform::Ease::Spring)
      .OnComplete([self] {
        if (self) self->ShowRing(true);
      });
}

void FacebookPlayer::MoveTo(float x, float y, float z) {
  targetPos = {x, y, z};
  moving = true;
  moveIndex = 0;
}
