/*
 * Sets the text of the object's Label from stringID on Start.
 */
#include "progress/LableInit.h"

#include "platform/Label.h"
#include "progress/LangManager.h"

void LableInit::Start() {
  if (auto* label = GetComponent<platform::Label>()) {
    label->text = LangManager::GetInstance()->GetString(stringID);
  }
}
