#pragma once

// The in-game top banner with the stage's targets and stars. For now only
// the refresh the stage manager calls; the banner comes with the screens.
class GameTopBannerView {
 public:
  virtual ~GameTopBannerView();

  static GameTopBannerView* GetInstance() { return _instance; }
  static void ClearInstance() { _instance = nullptr; }
  void OnEnable() { _instance = this; }

  // Refreshes the target counter of the current mode.
  virtual void UpdateTargetObj() {}

  // Shown when a board is built: starts the first move of the view window.
  virtual void ShowWindow();
  virtual void HideWindowIM() {}
  virtual void UpdateMoves() {}
  // Stars earned so far in the stage, 0 to 3.
  virtual int GetStageStars() const { return 0; }

 private:
  static GameTopBannerView* _instance;
};
