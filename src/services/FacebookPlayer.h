#pragma once

#include <memory>
#include <string>

#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"

// The player's avatar on the stage map: it stands beside the highest stage
// passed and walks on to the next one when the map is shown. It shows the
// player's Facebook picture once there is one, else a default icon, and a
// pulsing ring under the stage it stands at.
class FacebookPlayer : public platform::Behaviour {
 public:
  static constexpr float X_OFFSET_AMT = 78.0f;
  static constexpr float Y_OFFSET_AMT = -4.0f;
  static constexpr int MOVE_FRAMES = 60;
  static constexpr float speedFactor = 0.2f;
  static constexpr const char* PLAYER_NAME_RECORD = "PlayerNameRecord";
  static constexpr const char* PLAYER_PROFILE_RECORD = "PlayerProfileRecord";
  static constexpr const char* PLAYER_PROFILE_RECORD_W = "PlayerProfileRecord_w";
  static constexpr const char* PLAYER_PROFILE_RECORD_H = "PlayerProfileRecord_h";
  static constexpr int AVATAR_DEPTH = 600;

  ~FacebookPlayer() override;

  static FacebookPlayer* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }

  void Start() override;
  void Update() override;
  // Frames until placed, and while walking.
  double NextUpdateIn() const override { return !inited || moving ? 0.0 : kAtRest; }
  void OnDestroy() override;

  void SetPlayerName(const std::string& playerName);
  const std::string& PlayerName() const { return name; }
  void SetPlayerTexture(std::shared_ptr<const platform::Image> tex);
  void SaveTexture();
  void ReadTexture();
  bool HavePlayerTexture() const;
  void ClearSavedTexture();

  // Puts the avatar on a stage at once (after a progress sync).
  virtual void SetToStagePosIm(int targetStage);
  // Walks the avatar to a newly reached stage (when the map is shown).
  virtual void GotoStage(int targetStage);
  void MoveTo(float x, float y, float z);

  // Where the avatar stands for a stage: beside its button on the map.
  static platform::Vec3 AvatarPosition(int stage);

  platform::Ref<platform::GameObject> playerObj;
  platform::Ref<platform::Label> playerName;
  platform::Ref<platform::Texture> playerIcon;
  platform::Ref<platform::Sprite> defaultIcon;
  platform::Ref<platform::Sprite> ringSprite;
  float tweenTime = 2.0f;
  std::string name;
  std::shared_ptr<const platform::Image> texture;
  platform::Vec3 targetPos;
  bool moving = false;
  int moveIndex = 0;
  bool inited = false;

 private:
  void ShowPicture();
  void ShowRing(bool shown);
  static FacebookPlayer* instance_;
};
