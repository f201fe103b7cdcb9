/*
 * UpdateTarget() moves the blocks out of view, brings the current mode's block to the local origin
 * and writes its goal into the matching label. Modes count from 1 and the arrays from 0, so mode 4
 * uses index 3. The first object enabled stays the instance until it is destroyed.
 */
#include "ui/game/StageTargetObj.h"

#include "platform/scene/GameObject.h"
#include "platform/services/Log.h"
#include "platform/widgets/Label.h"
#include "stages/StageManager.h"

StageTargetObj* StageTargetObj::_instance = nullptr;

void StageTargetObj::OnEnable() {
  if (_instance == nullptr) _instance = this;
}

void StageTargetObj::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

std::string StageTargetObj::GoalText(int mode, int targetScore, int targetDiamonds, int moves) {
  std::string text;
  switch (mode) {
    case 1:
      text = "Get score : " + std::to_string(targetScore);
      break;
    case 2:
      text = "Clear all this mud";
      break;
    case 3:
      // Returns at once, so this mode gets no moves line even when moves is above 0.
      return "Classic Level!";
    case 4:
      text = "Bring " + std::to_string(targetDiamonds) + " diamonds to the bottom.";
      break;
    case 5:
      text = "Clear all mushrooms";
      break;
    case 6:
      text = "Rescue trapped fruits";
      break;
    case 7:
      text = "Clear all enemies";
      break;
    case 8:
      text = "Rescue mud fruits";
      break;
    case 9:
      text = "Fullfill colored fruits.";
      break;
    case 10:
      text = "Birth your birds";
      break;
    case 11:
      text = "Grow your flowers";
      break;
    case 12:
      text = "Catch pigs";
      break;
    default:
      return "";
  }
  // With 20 moves the second line reads "You have 20 moves"; at 0 or below there is none.
  if (moves > 0) text += "\nYou have " + std::to_string(moves) + " moves";
  return text;
}

// Blocks are moved far away rather than disabled, and empty references are skipped.
void StageTargetObj::HideObjs() {
  for (auto& block : blocks) {
    if (block) block->SetLocalPosition({10000, 10000, 0});
  }
}

void StageTargetObj::UpdateTarget() {
  const StageManager* s = StageManager::GetInstance();
  const int mode = s->StageMode();
  platform::Log::Write("", "StageTargetObj   UpdateTarget   enter   mode=" + std::to_string(mode));
  HideObjs();
  // Keeps mode - 1 inside the twelve-entry arrays. It comes after HideObjs(), so an unknown mode
  // leaves the blocks hidden.
  if (mode < 1 || mode > 12) return;
  if (blocks[mode - 1]) blocks[mode - 1]->SetLocalPosition({0, 0, 0});
  if (labels[mode - 1])
    labels[mode - 1]->text =
        GoalText(mode, s->TargetScore(), s->TargetDiamondNum(), s->StageMoves());
}
