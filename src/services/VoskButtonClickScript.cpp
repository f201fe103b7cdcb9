/*
 * Plays no part beyond passing its click to ButtonCalls.
 */
#include "services/VoskButtonClickScript.h"

#include "ui/views/ButtonCalls.h"
void VoskButtonClickScript::OnClick() { ButtonCalls::Click(); }
