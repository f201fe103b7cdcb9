#pragma once

#include <string>

#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"

// One item of a friends' leaderboard list: it rises into place, shows the
// friend's picture, and, for a friend without a score, is an invitation.
class FriendScoreItemScript : public platform::Behaviour {
 public:
  static constexpr float FLY_Y_OFFSET = 240.0f;
  static constexpr float speed = 20.0f;
  static constexpr int RISE_FRAMES = 14;

  void Start() override;
  void Update() override;
  void OnPress(bool pressed) override;
  void OnClick() override;

  void UpdateFriendProfile();

  bool noScore = false;
  platform::Ref<platform::Sprite> inviteButton;
  platform::Ref<platform::Texture> friendIconTexture;
  std::string FacebookId;
  platform::Vec3 targetPos;
  bool moving = false;
  int moveIndex = 0;
};
