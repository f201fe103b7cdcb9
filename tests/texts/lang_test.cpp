/*
 * Checks the text tables that LangManager serves: the shipped ones for completeness, length and
 * range handling, and small hand-written ones for damaged input. The fixture points the manager at
 * the shipped assets before each test, and the manager is created on first use, so stored settings
 * or another folder must be set before GetInstance. The last test follows a text from the table
 * into a label in a scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"
#include "player/HeroManager.h"
#include "support/RecordsFixture.h"
#include "texts/LableInit.h"
#include "texts/LangManager.h"

namespace {

class LangTest : public RecordsFixture {
 protected:
  void SetUp() override {
    RecordsFixture::SetUp();
    LangManager::ResetInstance();
    LangManager::SetResourceDir(BRIMVALE_ASSET_DIR);
  }
  // The folder setting is put back because a test may have moved it. The managers are dropped
  // before the base class takes the store away.
  void TearDown() override {
    LangManager::ResetInstance();
    HeroManager::ResetInstance();
    LangManager::SetResourceDir(BRIMVALE_ASSET_DIR);
    RecordsFixture::TearDown();
  }
  // The folder lies under dir_, so the base TearDown removes it.
  std::filesystem::path TableDir() {
    auto dir = dir_ / "texts";
    std::filesystem::create_directories(dir);
    return dir;
  }
  void Write(const std::filesystem::path& dir, const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it.
    std::ofstream(dir / name, std::ios::binary) << text;
  }
};

TEST_F(LangTest, InterfaceTableHasEveryNumberedText) {
  auto* lang = LangManager::GetInstance();
  // Ids count from 0, so the table holds one more entry than the highest id.
  ASSERT_EQ(lang->StringCount(), LangManager::STR_ID_TIME_OUT + 1);
  EXPECT_EQ(lang->GetString(LangManager::STR_ID_NONE), "");
  for (int id = 1; id <= LangManager::STR_ID_TIME_OUT; ++id) {
    const std::string text = lang->GetString(id);
    EXPECT_FALSE(text.empty()) << id;
    // Splitting trims nothing, so a line break left beside a separator or at the end of the file
    // would end up inside a text.
    EXPECT_EQ(text.find('\n'), std::string::npos) << id;
    EXPECT_EQ(text.find('\r'), std::string::npos) << id;
    // Buttons and labels hold a few words; only the prompts, help and tips run longer.
    const bool longText = id == LangManager::STR_ID_HELP_CONTENT ||
                          id == LangManager::STR_ID_GAME_END_PROMPT || (id >= 51 && id <= 57) ||
                          id >= LangManager::STR_ID_GAME_TIP_START;
    // size() counts bytes, so a character outside ASCII uses up more than one of the limit.
    EXPECT_LE(text.size(), longText ? 180u : 16u) << id << ": " << text;
  }
  EXPECT_EQ(lang->GetString(LangManager::STR_ID_COMBO), "Combo x");
  for (int id = LangManager::STR_ID_GAME_TIP_START; id <= LangManager::STR_ID_GAME_TIP_END; ++id) {
    EXPECT_LE(lang->GetString(id).size(), 60u) << "tip " << id << " must fit the tip line";
  }
}

TEST_F(LangTest, OutOfRangeNumbersGiveEmptyText) {
  auto* lang = LangManager::GetInstance();
  EXPECT_EQ(lang->GetString(-1), "");
  EXPECT_EQ(lang->GetString(lang->StringCount()), "");
  EXPECT_EQ(lang->GetString(1 << 30), "");
  EXPECT_EQ(lang->GetLevelString(1, 1), "Stage 1");
  // Stage numbers 1 and 300 are accepted with type 1; type 2 and number 301 just past the end give
  // empty text.
  EXPECT_EQ(lang->GetLevelString(300, 1), "Stage 300");
  EXPECT_EQ(lang->GetLevelString(1, 2), "");
  EXPECT_EQ(lang->GetLevelString(301, 1), "");
  EXPECT_EQ(lang->GetAchievementString(1, 2), "");
  EXPECT_FALSE(lang->GetAchievementString(1, 1).empty());
}

TEST_F(LangTest, HeroTextsComeInThreeBlocks) {
  auto* lang = LangManager::GetInstance();
  EXPECT_EQ(lang->GetHeroString(1, 1), "Granitus");
  EXPECT_EQ(lang->GetHeroString(26, 1), "Titanspire");
  for (int id = 1; id <= 26; ++id) {
    for (int type = 1; type <= 3; ++type) {
      EXPECT_FALSE(lang->GetHeroString(id, type).empty()) << id << "/" << type;
    }
  }
  // Equal texts here would suggest that two types read the same block.
  EXPECT_NE(lang->GetHeroString(1, 2), lang->GetHeroString(1, 3));
  EXPECT_EQ(lang->GetHeroString(1, 4), "");
  // With 26 heroes and 3 types there are 78 texts, and hero 27 of the last type would fall just
  // past them.
  EXPECT_EQ(lang->GetHeroString(27, 3), "");
  EXPECT_EQ(lang->GetHeroString(-30, 2), "");
}

TEST_F(LangTest, StoredChineseStillGivesEnglish) {
  Store().SetString("YourLanguageKey", "zh-Hans");
  auto* lang = LangManager::GetInstance();
  EXPECT_FALSE(lang->IsChinese());
  EXPECT_EQ(lang->CurrentLanguage(), LangManager::LANG_ENGLISH);
  EXPECT_EQ(lang->GetString(LangManager::STR_ID_PLAY), "Play");
  // The log line proves that the stored choice was read, so English is not merely the result of a
  // missing key.
  EXPECT_TRUE(Logged("GetCurrentLanguage  lang=zh-Hans"));
}

TEST_F(LangTest, SplitKeepsEmptyEntriesAndTrimsNothing) {
  struct Case {
    std::string text;
    std::vector<std::string> parts;
  };
  // The number of parts is one more than the number of separators: "a&b&" has two and gives three
  // parts, the last one empty.
  const Case cases[] = {
      {"a&&b", {"a", "", "b"}},      {"a&b&", {"a", "b", ""}}, {"&", {"", ""}},
      {" a \n& b", {" a \n", " b"}}, {"one", {"one"}},
  };
  for (const auto& c : cases) EXPECT_EQ(LangManager::Split(c.text), c.parts) << c.text;
}

TEST_F(LangTest, MissingShortOrEmptyTablesNeverFail) {
  const auto dir = TableDir();
  // "&Go" splits into an empty text 0 and "Go" as text 1, so higher ids such as the combo text lie
  // past the end of this short table.
  Write(dir, "uiStr_en.txt", "&Go");
  Write(dir, "heroStr_en.txt", "");
  LangManager::SetResourceDir(dir);
  auto* lang = LangManager::GetInstance();
  EXPECT_EQ(lang->GetString(1), "Go");
  EXPECT_EQ(lang->GetString(LangManager::STR_ID_COMBO), "");
  EXPECT_EQ(lang->GetLevelString(1, 1), "");
  EXPECT_EQ(lang->GetHeroString(1, 1), "");

  // An empty resource keeps the table that was there.
  Write(dir, "uiStr_en.txt", "");
  // ReInit reads the now empty file on the same instance, and text 1 must survive it.
  lang->ReInit();
  EXPECT_EQ(lang->GetString(1), "Go");

  // A new instance is needed here, since the old one would keep its loaded table and hide the
  // missing folder.
  LangManager::ResetInstance();
  LangManager::SetResourceDir(dir / "nowhere");
  EXPECT_EQ(LangManager::GetInstance()->GetString(1), "");
}

TEST_F(LangTest, LableInitFillsItsLabel) {
  platform::Scene scene;
  auto* object = scene.CreateObject("PlayLabel");
  auto* label = object->AddComponent<platform::Label>();
  auto* init = object->AddComponent<LableInit>();
  init->stringID = LangManager::STR_ID_PLAY;
  // This object has no Label, so the step below also covers a LableInit with nothing to fill.
  auto* bare = scene.CreateObject("NoLabel")->AddComponent<LableInit>();
  bare->stringID = 300;
  scene.Step();
  EXPECT_EQ(label->text, "Play");
}

}  // namespace
