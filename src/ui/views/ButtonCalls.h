#pragma once

#include "sound/MusicManager.h"
#include "ui/views/UIManager.h"

// What most buttons do first: the click sound, then a change of view. Both
// are skipped when the scene has no such manager (tests, partial scenes).
namespace ButtonCalls {

inline void Click() {
  if (MusicManager* music = MusicManager::GetInstance()) music->PlayButtonClickSound();
}

inline void Show(int view) {
  if (UIManager* ui = UIManager::GetInstance()) ui->ShowView(view);
}

}  // namespace ButtonCalls
