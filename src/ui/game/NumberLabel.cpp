/*
 * Moves _number toward _targetNumber by one step per update, writing each value to the label and
 * passing it to the banner. Once the two are equal, Update sleeps until a setter wakes it.
 */
#include "ui/game/NumberLabel.h"

#include <cstdlib>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"
#include "ui/game/GameTopBannerView.h"
#include "ui/game/LabelText.h"

namespace {

// The step is never larger than the distance d, so the count cannot overshoot. A gap of 1200
// closes by 1000 first, then by 10 at a time from 200.
int Step(int d) {
  if (d > 1000) return 1000;
  if (d > 300) return 50;
  if (d > 150) return 10;
  if (d > 10) return 4;
  return 1;
}

}  // namespace

void NumberLabel::Start() { _label = GetComponent<platform::Label>(); }

// Sets number and target together, so the text jumps to n without counting and without a star
// update.
void NumberLabel::SetNumberIm(int n) {
  _number = _targetNumber = n;
  WakeUp();
  if (!_label) _label = GetComponent<platform::Label>();
  if (_label) {
    _label->text = std::to_string(n);
    _shownLabel = _label;
    _shownNumber = n;
  }
}

void NumberLabel::Show() {
  platform::Label* label = _label.get();
  // The label is compared too, so a newly bound one gets the text even when the number is
  // unchanged.
  if (label == nullptr || (label == _shownLabel.get() && _number == _shownNumber)) return;
  LabelText().Num(_number).WriteTo(label->text);
  _shownLabel = label;
  _shownNumber = _number;
}

void NumberLabel::Update() {
  if (_number == _targetNumber) {
    Show();
    // Until a new number is set there is nothing to count or to write.
    Sleep();
    return;
  }
  const int d = std::abs(_targetNumber - _number);
  const int step = Step(d);
  _number += _targetNumber > _number ? step : -step;
  Show();
  if (GameTopBannerView* banner = GameTopBannerView::GetInstance()) banner->UpdateStars(_number);
}
