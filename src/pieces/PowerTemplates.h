#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

// The templates of the power effects, made once per scene under the
// inactive holder of the piece templates when the scene sets none, with
// their pictures drawn in code. Later calls return the same template.
class PowerTemplates {
 public:
  // "CubePowerPiece" body and "powerPiece1" head with a CubePowerPieceScript.
  static platform::GameObject* PowerPiece(platform::Scene& scene);
  // A unit beam with a SuperPowerScript; the script scales it out.
  static platform::GameObject* SuperPower(platform::Scene& scene);
  // The flash over the bomb prop's square.
  static platform::GameObject* BombSquare(platform::Scene& scene);
  // The ring over a firing bomb piece, with a BombPowerScript.
  static platform::GameObject* BombSplash(platform::Scene& scene);
  // The cell power marker of the line-connect mode.
  static platform::GameObject* CubePowerMarker(platform::Scene& scene);
  // Four lights "powerLight1" to "powerLight4" with a CubePowerScript.
  static platform::GameObject* PowerLight(platform::Scene& scene);
  // The splash-time bullet.
  static platform::GameObject* SplashTimeBullet(platform::Scene& scene);
  // Registers the drawings of the power pictures once per process.
  static void RegisterArt();
};
