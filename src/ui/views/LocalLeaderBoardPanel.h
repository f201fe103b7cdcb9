#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Grid;
}

// The local high-score list: its grid is emptied and laid out again; no
// entries are kept on this device, so the list stays empty.
class LocalLeaderBoardPanel : public platform::Behaviour {
 public:
  static LocalLeaderBoardPanel* GetInstance() { return _instance; }
  static void ClearInstance() { _instance = nullptr; }

  void Start() override;
  void OnDestroy() override;
  void ConstructLeaderBoard();

  platform::Ref<platform::Grid> grid;
  platform::Ref<platform::GameObject> entryTemplate;

 private:
  static LocalLeaderBoardPanel* _instance;
};
