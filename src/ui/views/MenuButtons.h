#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Sprite;
}

// The small buttons of the title, map, about and boost views, each acting
// when clicked.

// The about page.
class AboutButton : public platform::Behaviour {
 public:
  static int _score;
  void OnClick() override;
};

// From the about page back to the title.
class AboutBackButton : public platform::Behaviour {
 public:
  void OnClick() override;
};

// The boost choice view; it notes the view to come back to.
class BoostViewButton : public platform::Behaviour {
 public:
  void OnClick() override;
};

class ChooseBoostButton : public platform::Behaviour {
 public:
  void OnClick() override;
};

// Arms the board's bomb.
class BombButton : public platform::Behaviour {
 public:
  void OnClick() override;
};

// Opens the settings window.
class SettingButton : public platform::Behaviour {
 public:
  void Start() override;
  void OnClick() override;
  platform::Ref<platform::Sprite> _targetSprite;
};

// Closes the settings window.
class CloseSettingButton : public platform::Behaviour {
 public:
  void Start() override;
  void OnClick() override;
  platform::Ref<platform::Sprite> _targetSprite;
};

// The menus' pause window, unless the stage is ending.
class SystemButton : public platform::Behaviour {
 public:
  void OnClick() override;
};

// Builds the local high-score list again.
class LocalScoresButton : public platform::Behaviour {
 public:
  void OnClick() override;
};

// Buttons the scene may hold that do nothing when clicked.
class AchievementButton : public platform::Behaviour {};
class BrushButton : public platform::Behaviour {
 public:
  static constexpr int BRUSH_NUM = 15;
};
class ChapterOKButton : public platform::Behaviour {};
class CharacterChooseButton : public platform::Behaviour {};
class GameHelpButton : public platform::Behaviour {};
class OptionsButton : public platform::Behaviour {};
