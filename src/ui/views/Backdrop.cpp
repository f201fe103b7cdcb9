/*
 * Hangs a textured quad under the camera's object and sizes it to the camera's view. Update
 * compares the distance, the camera's position and rotation and the screen size with those of the
 * last fit, and calls Fit only when one differs. The distance must lie between the camera's clip
 * planes for a fit to happen.
 */
#include "ui/views/Backdrop.h"

#include "platform/draw/Viewport.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/Texture.h"

using platform::Vec3;

void Backdrop::Start() {
  camera_ = GetComponent<platform::Camera>();
  if (!camera_) {
    platform::Log::Write("", "Backdrop must be used on a camera!");
    SetEnabled(false);
    return;
  }
  platform::GameObject* quad = gameObject()->scene().CreateObject("Backdrop", gameObject());
  quad->SetDepth(depth);
  mesh_ = quad->AddComponent<platform::Texture>();
  backdrop = quad;
}

void Backdrop::Update() {
  platform::Texture* quad = mesh_.get();
  if (quad == nullptr || !camera_) return;
  // Comes before the early return, so a new picture shows even when nothing calls for a refit.
  if (quad->image != image) quad->image = image;
  const Vec3 position = gameObject()->WorldPosition();
  const Vec3 rotation = gameObject()->localEulerAngles();
  const platform::Vec2 screen{static_cast<float>(platform::Input::ScreenWidth()),
                              static_cast<float>(platform::Input::ScreenHeight())};
  // prevDistance starts at -1, so the default distance of 500 gets its first fit.
  if (distance == prevDistance && position == prevPosition && rotation == prevRotation &&
      screen == prevScreen)
    return;
  if (distance > camera_->farClipPlane) {
    platform::Log::Write("",
                         "Backdrop's distance is further than the camera's far clip plane. Extend "
                         "the camera's far clip plane or reduce the billboard's distance.");
    return;
  }
  if (distance < camera_->nearClipPlane) {
    platform::Log::Write("",
                         "Backdrop's distance is closer than the camera's near clip plane. Extend "
                         "the distance or reduce the camera's near clip plane.");
    return;
  }
  Fit();
  // Recorded only after a fit. A distance rejected above leaves the old values, so the next update
  // tests it again.
  prevDistance = distance;
  prevPosition = position;
  prevRotation = rotation;
  prevScreen = screen;
}

// The screen's corners, in the camera's world and then in the quad's own
// units: the quad covers exactly what the camera shows.
void Backdrop::Fit() {
  platform::GameObject* quad = backdrop.get();
  if (quad == nullptr) return;
  const int w = platform::Input::ScreenWidth();
  const int h = platform::Input::ScreenHeight();
  const auto view = platform::Viewport::For(camera_.get(), w, h);
  const platform::Rect world = view.WorldRect();
  const Vec3 scale = gameObject()->WorldScale();
  // A zero scale is replaced by 1 to avoid dividing by zero below.
  const float sx = scale.x != 0.0f ? scale.x : 1.0f;
  const float sy = scale.y != 0.0f ? scale.y : 1.0f;
  quad->SetLocalPosition({0.0f, 0.0f, distance});
  quad->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  // The quad inherits the camera object's scale, so that is divided out: a view 800 wide under
  // scale 2 needs a width of 400.
  mesh_->width = world.Width() / sx;
  mesh_->height = world.Height() / sy;
}
