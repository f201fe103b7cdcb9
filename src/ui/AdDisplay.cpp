/*
 * Answers no to showing an advertisement, whatever the state.
 */
#include "ui/AdDisplay.h"

bool AdDisplay::WillDisplayAD() { return false; }
