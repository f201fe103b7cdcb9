#pragma once

#include <memory>
#include <string>

#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Camera;
class Texture;
struct Image;
}  // namespace platform

// A picture that fills its camera's whole view at a fixed distance, behind
// everything, whatever the screen's shape. It sits on a camera; on any
// other object it reports the mistake and does nothing.
class Backdrop : public platform::Behaviour {
 public:
  static constexpr const char* SHADER_CODE =
      "Shader \"UnlitAlpha\" { Properties { _Color (\"Color Tint\", Color) = (1,1,1,1) "
      "_MainTex (\"Base (RGB) Alpha (A)\", 2D) = \"white\" } SubShader { Tags { \"Queue\" = "
      "\"Transparent\" } Pass { ZWrite Off Blend SrcAlpha OneMinusSrcAlpha SetTexture [_MainTex] "
      "{ constantColor [_Color] Combine texture * constant } } } }";

  void Start() override;
  void Update() override;
  // Follows its camera, the screen and the picture, which other code changes.
  double NextUpdateIn() const override { return kAtRest; }

  std::shared_ptr<const platform::Image> image;
  float distance = 500.0f;
  // Drawn below everything else of the scene.
  int depth = -10000;
  platform::Ref<platform::GameObject> backdrop;

 private:
  void Fit();

  platform::Ref<platform::Camera> camera_;
  platform::Ref<platform::Texture> mesh_;
  float prevDistance = -1.0f;
  platform::Vec3 prevPosition;
  platform::Vec3 prevRotation;
  platform::Vec2 prevScreen;
  std::shared_ptr<const platform::Image> prevImage;
};
