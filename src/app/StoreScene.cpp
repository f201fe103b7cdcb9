/*
 * Puts the desktop store provider and the billing event listener into the scene that the managers
 * object belongs to, as its children.
 */
#include "app/StoreScene.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/DesktopStoreProvider.h"
#include "services/MyGoogleIABEventListener.h"

// The scene is taken from managers, which must not be null.
void StoreScene::AddManagers(platform::GameObject* managers) {
  platform::GameObject* store = managers->scene().CreateObject("DesktopStore", managers);
  store->AddComponent<DesktopStoreProvider>();
  platform::GameObject* listener = managers->scene().CreateObject("IABEventListener", managers);
  listener->AddComponent<MyGoogleIABEventListener>();
}
