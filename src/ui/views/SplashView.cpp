/*
 * Registers the view and finds its button at start; on destruction it unregisters only itself.
 */
#include "ui/views/SplashView.h"

#include "platform/scene/GameObject.h"

SplashView* SplashView::_instance = nullptr;

void SplashView::Start() {
  _instance = this;
  facebookLoginButton = gameObject()->FindChild("FacebookButton");
}

void SplashView::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}
