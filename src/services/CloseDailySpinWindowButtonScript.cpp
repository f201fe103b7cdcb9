/*
 * Passes the press to the shared click call, closing nothing itself.
 */
#include "services/CloseDailySpinWindowButtonScript.h"

#include "ui/views/ButtonCalls.h"
void CloseDailySpinWindowButtonScript::OnClick() { ButtonCalls::Click(); }
