/*
 * Keeps a short history of matched types and checks it against patterns of two equal types.
 * InitSkill builds the patterns once and afterwards only empties the history. AddTypeEx and
 * AddType both go through Push, but only AddTypeEx limits how fast types are accepted and reports
 * a fit to its caller.
 */
#include "player/SkillManager.h"

#include "platform/services/Clock.h"

SkillManager* SkillManager::instance_ = nullptr;

SkillManager::Skill::Skill(int skillID, int count, const std::array<int, QUEUE_SIZE>& types)
    : _skillID(skillID), _typeCount(count < 0 ? 0 : (count > QUEUE_SIZE ? QUEUE_SIZE : count)) {
  for (int i = 0; i < _typeCount; ++i) _skillTypes[i] = types[i];
}

// Walks back from the newest entry, so older entries beyond the pattern's length do not matter: a
// queue of 3, 5, 5 fits the pattern 5, 5.
bool SkillManager::Skill::IsFit(const std::deque<int>& queue) const {
  if (static_cast<int>(queue.size()) < _typeCount) return false;
  auto newest = queue.rbegin();
  for (int i = 0; i < _typeCount; ++i, ++newest) {
    if (*newest != _skillTypes[i]) return false;
  }
  return true;
}

SkillManager::~SkillManager() {
  if (instance_ == this) instance_ = nullptr;
}

void SkillManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void SkillManager::Start() {
  instance_ = this;
  _tempArray.fill(0);
}

void SkillManager::InitSkill() {
  // Each stage starts with no matches remembered: a skill never joins the
  // last lines of one stage to the first of the next.
  if (_queue) {
    _queue->clear();
    return;
  }
  _queue.emplace();
  _skills.clear();
  for (int k = 1; k <= 7; ++k) {
    std::array<int, QUEUE_SIZE> pattern{};
    pattern[0] = k;
    pattern[1] = k;
    _skills.emplace_back(k, 2, pattern);
  }
}

bool SkillManager::AddTypeEx(int type) {
  const auto now = platform::WallClock::Current().Now();
  if (_lastAddTime) {
    const double gapMs = std::chrono::duration<double, std::milli>(now - *_lastAddTime).count();
    // The time of a refused call is not kept, so the 100 ms run from the last accepted one: after
    // a call at 0, one at 60 is refused and one at 110 passes.
    if (gapMs < MAGIC_TIME_NUMBER) return false;
  }
  _lastAddTime = now;
  Push(type);
  return CheckSkillsEx();
}

void SkillManager::AddType(int type) {
  Push(type);
  for (const auto& skill : _skills) {
    if (skill.IsFit(*_queue)) InvokeSkill(skill.GetSkillID());
  }
}

bool SkillManager::CheckSkillsEx() const {
  if (!_queue) return false;
  for (const auto& skill : _skills) {
    if (skill.IsFit(*_queue)) return true;
  }
  return false;
}

// Counts equal entries at the new end: 2, 4, 4, 4 gives 3. Fewer than two entries give 1, even
// when there are none.
int SkillManager::GetRepeatCount() const {
  if (!_queue || _queue->size() < 2) return 1;
  const int newest = _queue->back();
  int count = 0;
  for (auto it = _queue->rbegin(); it != _queue->rend() && *it == newest; ++it) ++count;
  return count;
}

std::vector<int> SkillManager::Queue() const {
  if (!_queue) return {};
  return std::vector<int>(_queue->begin(), _queue->end());
}

void SkillManager::Push(int type) {
  // A match reported before the stage set up its skills still counts.
  if (!_queue) InitSkill();
  // Dropping the oldest at seven entries keeps the queue at QUEUE_SIZE after the push.
  if (_queue->size() > QUEUE_SIZE - 1) _queue->pop_front();
  _queue->push_back(type);
}
