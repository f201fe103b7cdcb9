#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

// Watches the piece types matched by the player's swaps and recognises a
// skill when one element is matched twice in a row.
class SkillManager : public platform::Behaviour {
 public:
  static constexpr int QUEUE_SIZE = 7;
  static constexpr int MAGIC_TIME_NUMBER = 100;

  class Skill {
   public:
    Skill(int skillID, int count, const std::array<int, QUEUE_SIZE>& types);
    int GetSkillID() const { return _skillID; }
    bool IsFit(const std::deque<int>& queue) const;

   private:
    int _skillID;
    int _typeCount;
    std::array<int, QUEUE_SIZE> _skillTypes{};
  };

  SkillManager() = default;
  ~SkillManager() override;
  SkillManager(const SkillManager&) = delete;
  SkillManager& operator=(const SkillManager&) = delete;

  // Nothing before the scene object has started.
  static SkillManager* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }
  void Start() override;
  void OnDestroy() override;

  void InitSkill();
  bool AddTypeEx(int type);
  void AddType(int type);
  bool CheckSkillsEx() const;
  int GetRepeatCount() const;
  void InvokeSkill(int /*skillID*/) {}
  void DisplayQueue() {}

  // Oldest first; empty before InitSkill.
  std::vector<int> Queue() const;
  const std::vector<Skill>& Skills() const { return _skills; }

 private:
  void Push(int type);

  static SkillManager* instance_;
  std::optional<std::deque<int>> _queue;
  std::vector<Skill> _skills;
  std::array<int, QUEUE_SIZE> _tempArray{};
  std::optional<std::chrono::system_clock::time_point> _lastAddTime;
};

// A skill's description; nothing fills it yet.
struct SkillVO {
  std::string SkillName;
  int SkillType = 0;
  int SkillEffectID = 0;
  int AttackNum = 0;
  int AttackRangeMin = 0;
  int AttackRangeMax = 0;
};
