/*
 * Each update reads mode, targets and moves from the stage manager, has Text() word them and
 * copies the line into the label.
 */
#include "ui/game/StageTargetBannerText.h"

#include "platform/widgets/Label.h"
#include "stages/StageManager.h"

void StageTargetBannerText::OnEnable() {
  if (!_label) _label = GetComponent<platform::Label>();
}

// Works from its arguments alone. Mode 1 with target 500 and 20 moves gives "Get 500 score." and,
// on a second line, "You can draw 20 lines".
std::optional<std::string> StageTargetBannerText::Text(int mode, int targetScore,
                                                       int targetDiamonds, int moves) {
  std::string text;
  switch (mode) {
    case 1:
      text = "Get " + std::to_string(targetScore) + " score.";
      break;
    case 2:
      text = "Clear all this mud";
      break;
    case 3:
      text = "Gather fruits";
      break;
    case 4:
      text = "Collet " + std::to_string(targetDiamonds) + " diamonds";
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
      text = "Fullfill colored fruits!";
      break;
    case 10:
      text = "Grow your flowers";
      break;
    default:
      // No value, unlike an empty string, makes Update leave the label's present text alone.
      return std::nullopt;
  }
  // Zero or fewer moves add no second line.
  if (moves > 0) text += "\nYou can draw " + std::to_string(moves) + " lines";
  return text;
}

void StageTargetBannerText::Update() {
  if (!_label) return;
  const StageManager* s = StageManager::GetInstance();
  if (auto text = Text(s->StageMode(), s->TargetScore(), s->TargetDiamondNum(), s->StageMoves()))
    _label->text = *text;
}
