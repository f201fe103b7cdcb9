/*
 * Answers false when the banner manager has no instance.
 */
#include "ui/views/AdDisplay.h"

#include "services/AdBannerManager.h"

bool AdDisplay::WillDisplayAD() {
  const AdBannerManager* ads = AdBannerManager::GetInstance();
  return ads != nullptr && ads->WillDisplayAD();
}
