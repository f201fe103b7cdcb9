#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"

// One friend's avatar on the stage map: the friend's picture once it is
// stored, else the default icon, and the friend's name.
class FriendIconItemScript : public platform::Behaviour {
 public:
  void Start() override;
  void OnClick() override;
  void OnCloned(const platform::CloneMap& map) override;

  // Shows the stored picture and name, when a picture is held.
  void UpdateFriendProfile();

  platform::Ref<platform::Texture> friendIconTexture;
  platform::Ref<platform::Label> playerName;
  platform::Ref<platform::Sprite> defaultIcon;
  platform::Ref<platform::Sprite> borderSprite;
  std::string FacebookId;

 private:
  bool ShowPicture();
};
