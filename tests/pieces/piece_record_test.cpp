/*
 * Checks what a piece records about itself: its type, power flags, cell and lock states, and how
 * these choose the picture and depth on its Background child. Most tests change the one piece held
 * in cube_ through its setters and read the result straight from the sprite, without stepping
 * frames. The later ones follow the record outwards, to the engine that receives fired powers and
 * to the board's two mirrors of cell contents, which have to change together with the piece's own
 * coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "pieces/CubeImageButton.h"
#include "platform/widgets/Sprite.h"

namespace {

class PieceRecordTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    OpenBuilt(5);
    // A null piece fails fatally here, and GoogleTest then skips the test body, so the tests can
    // use cube_ unchecked.
    cube_ = board_->allCubes.front().get();
    ASSERT_NE(cube_, nullptr);
  }
  platform::Sprite* Picture() const {
    platform::GameObject* bg = cube_->gameObject()->FindChild("Background");
    // A missing child, a hidden child and a child without a sprite all give null, which
    // PictureName turns into an empty name.
    return bg != nullptr && bg->activeSelf() ? bg->GetComponent<platform::Sprite>() : nullptr;
  }
  std::string PictureName() const { return Picture() ? Picture()->spriteName : ""; }
  // Needs the Background child to exist, but unlike Picture it also works while that child is
  // hidden.
  int PictureDepth() const { return cube_->gameObject()->FindChild("Background")->depth(); }
  GameCube* cube_ = nullptr;
};

TEST_F(PieceRecordTest, EachTypeShowsItsPicture) {
  struct Case {
    int type;
    bool selected;
    const char* picture;
  };
  // Numbers do not always run with the names: types 13, 14 and 15 show FruitE3, FruitE2 and
  // FruitE1. For type 1, selection decides between Fruit1 and Fruit1Off.
  const Case cases[] = {{1, false, "Fruit1Off"},     {1, true, "Fruit1"},
                        {6, false, "Fruit6Off"},     {13, false, "FruitE3"},
                        {14, false, "FruitE2"},      {15, false, "FruitE1"},
                        {26, false, "fruitBug"},     {31, false, "cubeEgg1"},
                        {33, false, "cubeEgg3"},     {46, false, "cubeFlower1"},
                        {48, false, "cubeFlower3"},  {52, false, "FruitPig"},
                        {55, false, "caseRedJewel"}, {59, false, "casePurpleJewel"},
                        {60, false, "caseFull"},     {62, false, "ChainKey"},
                        {63, false, "blackHole"},    {64, false, "blackHoleClose"},
                        {80, false, "mine1"},        {82, false, "mine3"},
                        {100, false, "CubeDiamond"}};
  for (const Case& c : cases) {
    // The same piece goes through all the rows, so each type must also replace what the one before
    // it left behind.
    cube_->SetCubeType(c.type, c.selected);
    EXPECT_EQ(PictureName(), c.picture) << c.type;
    EXPECT_EQ(cube_->_cubeImageButton->normalSprite, c.picture) << c.type;
    EXPECT_EQ(cube_->GetCubeType(), c.type);
    if (c.type != 100) {
      EXPECT_EQ(PictureDepth(), GameCube::kFruitDepth) << c.type;
    }
  }
  // Codes without a picture take it away, and a later fruit brings it back.
  for (int type : {7, 0, 20}) {
    cube_->SetCubeType(type, false);
    EXPECT_EQ(PictureName(), "") << type;
  }
  cube_->SetCubeType(2, false);
  EXPECT_EQ(PictureName(), "Fruit2Off");
}

TEST_F(PieceRecordTest, CrossFlagAloneIsAPowerThatReportsNoType) {
  cube_->SetCubeType(3, false);
  cube_->ChangeToPowerCube(GameCube::POWER_DESTROY_CROSS);
  EXPECT_EQ(PictureName(), "Fruit3Power");
  EXPECT_EQ(PictureDepth(), GameCube::kPowerDepth);
  EXPECT_TRUE(cube_->IsPowerCube());
  // A result of -1 does not mean a plain piece: with the cross flag alone IsPowerCube is true.
  // Code that asks for the type has to allow for both.
  EXPECT_EQ(cube_->GetPowerType(), -1);
  cube_->SetPowerBomb(true);
  cube_->SetPowerDestroyRow(true);
  // With cross, bomb and row all set, the bomb is the one reported.
  EXPECT_EQ(cube_->GetPowerType(), GameCube::POWER_BOMB);
}

// Records the powers that pieces fire.
class PowerRecordingEngine : public GameEngine {
 public:
  // Stores the call as {x, y, type, pieceType} and does not pass it to the base class, so a fired
  // power has no effect on the board.
  void InvokePowerGemEx(int x, int y, int type, GameCube*, int pieceType) override {
    fired.push_back({x, y, type, pieceType});
  }
  std::vector<std::vector<int>> fired;
};

TEST_F(PieceRecordTest, InvokePowerFiresEachFlagOnceAtTheLastRestingCell) {
  PowerRecordingEngine recorder;
  recorder.Start();  // the pieces now report to the recorder
  cube_->SetPowerBomb(true);
  cube_->SetPowerDestroyRow(true);
  cube_->SetPowerDestroyCross(true);
  const int x = cube_->GetPrevX(), y = cube_->GetPrevY();
  cube_->InvokePower();
  // The first call uses up the flags, so the second adds nothing: three entries are expected, not
  // six.
  cube_->InvokePower();
  // The recorder is a local object, so the board must be the current engine again before the test
  // ends and the recorder is gone.
  GameEngine::instance = board_;
  // The order is InvokePower's own: the flags were set as bomb, row, cross but fire as bomb,
  // cross, row.
  const std::vector<std::vector<int>> expected = {{x, y, GameCube::POWER_BOMB, -1},
                                                  {x, y, GameCube::POWER_DESTROY_CROSS, -1},
                                                  {x, y, GameCube::POWER_DESTROY_ROW, -1}};
  EXPECT_EQ(recorder.fired, expected);
  EXPECT_FALSE(cube_->IsPowerCube());
}

TEST_F(PieceRecordTest, SuperPieceKeepsItsPictureWhateverTheType) {
  cube_->ChangeToPowerCube(GameCube::POWER_DESTROY_THIS_TYPE);
  EXPECT_EQ(PictureName(), "FruitSuper");
  // The list includes 7, which takes the picture away from an ordinary piece, and 100, which would
  // show the diamond.
  for (int type : {2, 13, 100, 7}) {
    cube_->SetCubeType(type, false);
    EXPECT_EQ(PictureName(), "FruitSuper") << type;
    EXPECT_EQ(PictureDepth(), GameCube::kPowerDepth);
  }
  EXPECT_TRUE(cube_->IsPowerSuperBomb());
  EXPECT_EQ(cube_->GetPowerType(), GameCube::POWER_DESTROY_THIS_TYPE);
}

TEST_F(PieceRecordTest, EggsAndTrappedFruitsRefuseToBecomePowers) {
  for (bool trapped : {false, true}) {
    OpenBuilt(5);
    cube_ = board_->allCubes.back().get();
    if (trapped) {
      cube_->SetCubeType(2, false);
      cube_->SetTrapped(GameCube::TRAPPED_TYPE_1, 3);
    } else {
      cube_->SetCubeType(31, false);
    }
    // Set by hand to show that a refused change leaves a pending destruction as it was.
    cube_->_pendingDestroy = true;
    const std::string picture = PictureName();
    cube_->ChangeToPowerCube(GameCube::POWER_BOMB);
    EXPECT_FALSE(cube_->IsPowerCube());
    EXPECT_TRUE(cube_->_pendingDestroy);
    EXPECT_EQ(PictureName(), picture);
    cube_->_pendingDestroy = false;
  }
}

TEST_F(PieceRecordTest, FlagPropertiesChangeNoPictureUntilTheNextTypeSet) {
  cube_->SetCubeType(4, false);
  cube_->SetPowerDestroyColum(true);
  EXPECT_EQ(PictureName(), "Fruit4Off");
  // Setting the same type again is enough to redraw, so SetCubeType must not return early when the
  // type is unchanged.
  cube_->SetCubeType(4, false);
  EXPECT_EQ(PictureName(), "Fruit4Power");
}

TEST_F(PieceRecordTest, NewCellIsRefusedWhileThePieceIsDestroyed) {
  const int x = cube_->GetCOX(), y = cube_->GetCOY();
  cube_->DestroyMe(100);
  cube_->SetGameCoordinate(x + 1, y);
  EXPECT_EQ(cube_->GetCOX(), x);
  // The mirror must agree with the refusal: the old cell still points to this piece.
  EXPECT_EQ(board_->cubesScriptReflection.At(x, y).get(), cube_);
  EXPECT_EQ(CountLog("SetGameCoordinate refused"), 1);
}

TEST_F(PieceRecordTest, NewCellMovesTheMirrorEntry) {
  const int x = cube_->GetCOX(), y = cube_->GetCOY();
  GameCube* other = board_->cubesScriptReflection.At(x + 1, y).get();
  ASSERT_NE(other, nullptr);
  // The order matters, as the neighbour has to leave before its cell is taken. With x = 0, it goes
  // from row 1 to 2, then cube_ goes from 0 to 1 and row 0 is left with type 0.
  other->SetGameCoordinate(x + 2, y);  // frees (x + 1, y) in the mirror
  cube_->SetGameCoordinate(x + 1, y);
  EXPECT_EQ(board_->cubesTypeReflection.Get(x, y), 0);
  EXPECT_EQ(board_->cubesScriptReflection.At(x + 1, y).get(), cube_);
  EXPECT_EQ(board_->cubesTypeReflection.Get(x + 1, y), cube_->GetCubeType());
}

TEST_F(PieceRecordTest, CoveredPieceIsDimmed) {
  cube_->SetCovered(true);
  // The red channel stands for the dimming: 0.3 while covered, back to full 1.0 afterwards.
  EXPECT_FLOAT_EQ(Picture()->color.r, 0.3f);
  cube_->SetCovered(false);
  EXPECT_FLOAT_EQ(Picture()->color.r, 1.0f);
}

}  // namespace
