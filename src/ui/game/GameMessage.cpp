#include "ui/game/GameMessage.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/services/Random.h"
#include "platform/widgets/Label.h"
#include "ui/game/GameTipManager.h"

GameMessage* GameMessage::_instance = nullptr;

GameMessage::~GameMessage() {
  if (_instance == this) _instance = nullptr;
}

void GameMessage::OnEnable() {
  if (_enabledOnce) return;
  _enabledOnce = true;
  _instance = this;
  _label = GetComponent<platform::Label>();
  _random.Seed(platform::Random::Current().SeedValue() ^ 0x7469707300ull);
}

void GameMessage::ShowMessage(const std::string& s) {
  if (!_label) return;
  _label->SetAlpha(1.0f);
  _frameIndex = 0;
  _label->text = s;
}

void GameMessage::Clear() {
  if (_label) _label->text.clear();
}

bool GameMessage::HitRandom() { return _random.Range(0, 300) == 5; }

void GameMessage::Update() {
  if (!_label) return;
  if (_frameIndex <= 80) {
    ++_frameIndex;
    return;
  }
  if (_label->alpha() > 0.0f) {
    _label->SetAlpha(std::max(0.0f, _label->alpha() - 0.01f));
    return;
  }
  if (HitRandom()) ShowMessage(GameTipManager::GetInstance()->GetRandomTip());
}
