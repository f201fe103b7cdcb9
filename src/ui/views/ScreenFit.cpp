#include "ui/views/ScreenFit.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/motion/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"
#include "services/AdBannerManager.h"
#include "ui/views/AdDisplay.h"
#include "ui/views/MyUIRoot.h"

int ScreenSizeTestDef::ScreenWidth = 768;
int ScreenSizeTestDef::ScreenHeight = 768;

namespace {

// The screen in design units.
platform::Vec2 ScreenUnits() {
  const float s = MyUIRoot::UICameraSize();
  return {s * static_cast<float>(platform::Input::ScreenWidth()),
          s * static_cast<float>(platform::Input::ScreenHeight())};
}

}  // namespace

void SpriteFillScreenSize::Start() { _sprite = GetComponent<platform::Sprite>(); }

void SpriteFillScreenSize::Update() {
  const platform::Vec2 size = ScreenUnits();
  gameObject()->SetLocalScale({size.x, size.y, 1.0f});
}

void UISPriteSizeAutoFill::Start() { _sprite = GetComponent<platform::Sprite>(); }

void UISPriteSizeAutoFill::Update() {
  if (_initFlag) return;
  _initFlag = true;
  const platform::Vec2 size = ScreenUnits();
  gameObject()->SetLocalScale({2.0f + size.x, 2.0f + size.y, gameObject()->localScale().z});
}

void SpriteWidthAutoFill::Start() {
  _sprite = GetComponent<platform::Sprite>();
  const platform::Vec3 s = gameObject()->localScale();
  gameObject()->SetLocalScale({ScreenUnits().x, s.y, s.z});
}

void UISpriteWidthAutoFill::Start() {
  _sprite = GetComponent<platform::Sprite>();
  const platform::Vec3 s = gameObject()->localScale();
  gameObject()->SetLocalScale({ScreenUnits().x, s.y, s.z});
}

void ScreenEdgePin::Update() {
  // Design units from the UI root's centre up to the parent.
  float parentY = 0.0f;
  for (const platform::GameObject* o = gameObject()->parent();
       o != nullptr && o->name() != "UI2DRoot"; o = o->parent())
    parentY += o->localPosition().y;
  const float half = ScreenUnits().y * 0.5f;
  // The ad banner takes the bottom of a screen that reserves its band.
  const float banner =
      AdDisplay::WillDisplayAD() ? static_cast<float>(AdBannerManager::DEFINE_BANNER_HEIGHT) : 0.0f;
  const float y = edge == Edge::Top ? half - margin : -half + margin + banner;
  const platform::Vec3 p = gameObject()->localPosition();
  if (p.y != y - parentY) gameObject()->SetLocalPosition({p.x, y - parentY, p.z});
}

namespace {

// Resumed after the tweens of each frame that runs, the first included (a
// window swings in from its first frame), until the cover goes: the parent
// moves only by tweens or other code, which run frames of their own.
platform::Routine FollowParent(platform::Ref<ScreenCover> cover) {
  while (cover) {
    cover->Fit();
    co_await platform::WaitAfterTweens();
  }
}

}  // namespace

void ScreenCover::Start() {
  Fit();
  StartCoroutine(FollowParent(platform::Ref<ScreenCover>(this)));
}

void ScreenCover::Fit() {
  platform::GameObject* o = gameObject();
  const platform::Vec2 size = ScreenUnits();
  const platform::Vec3 z = o->localScale();
  o->SetLocalScale({size.x + 2 * margin, size.y + 2 * margin, z.z});
  const platform::GameObject* parent = o->parent();
  if (parent == nullptr) return;
  // The parent's turn and offset, undone: p + R(a) q = 0 for q, turned by -a.
  const float a = parent->localEulerAngles().z;
  const float rad = a * platform::kPi / 180.0f;
  const float c = std::cos(rad), sn = std::sin(rad);
  const platform::Vec3 p = parent->localPosition();
  const platform::Vec3 mine = o->localPosition();
  o->SetLocalPosition({-(c * p.x + sn * p.y), -(-sn * p.x + c * p.y), mine.z});
  platform::Vec3 e = o->localEulerAngles();
  e.z = -a;
  o->SetLocalEulerAngles(e);
}
