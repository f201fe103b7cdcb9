/*
 * Sets the label's text once, at Start; later table reloads do not reach it.
 */
#include "texts/LableInit.h"

#include "platform/widgets/Label.h"
#include "texts/LangManager.h"

void LableInit::Start() {
  if (auto* label = GetComponent<platform::Label>()) {
    label->text = LangManager::GetInstance()->GetString(stringID);
  }
}
