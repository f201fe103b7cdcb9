/*
 * Passes the click to the games connection, when there is one.
 */
#include "services/GameCenterButton.h"

#include "services/GameCenterConnection.h"
void GameCenterButton::OnClick() {
  if (GameCenterConnection* games = GameCenterConnection::GetInstance()) games->ShowLeaderboard();
}
