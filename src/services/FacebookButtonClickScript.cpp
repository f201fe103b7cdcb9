#include "services/FacebookButtonClickScript.h"

#include "ui/views/ButtonCalls.h"
void FacebookButtonClickScript::OnClick() { ButtonCalls::Click(); }
