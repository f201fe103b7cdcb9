/*
 * Swings its object endlessly between 90 and 0 degrees, as each finished tween starts the opposite
 * one, and publishes itself as the shared instance.
 */
#include "pieces/ChuiScript.h"

#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"

ChuiScript* ChuiScript::_instance = nullptr;

void ChuiScript::Start() {
  _instance = this;
  platform::Tween::RotateTo(gameObject(), {0, 0, 90}, tweenTime)
      .OnComplete([this] { RotationFadeInComplete(); }, this);
}

void ChuiScript::OnDestroy() {
  // Clears only its own entry, so a newer instance stays published.
  if (_instance == this) _instance = nullptr;
}

void ChuiScript::RotationFadeInComplete() {
  platform::Tween::RotateTo(gameObject(), {0, 0, 0}, tweenTime)
      .OnComplete([this] { RotationFadeOutComplete(); }, this);
}

void ChuiScript::RotationFadeOutComplete() {
  platform::Tween::RotateTo(gameObject(), {0, 0, 90}, tweenTime)
      .OnComplete([this] { RotationFadeInComplete(); }, this);
}
