#include "ui/GameTopBannerView.h"

GameTopBannerView* GameTopBannerView::_instance = nullptr;

GameTopBannerView::~GameTopBannerView() {
  if (_instance == this) _instance = nullptr;
}
