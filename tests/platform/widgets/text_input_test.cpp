/*
 * Drives two text fields through a headless runner: input is queued for a frame number, Run steps
 * the engine through it, and the tests then read value, label and focus. Focus is one static
 * pointer shared by the fields, so a click on one takes it from the other. Typing is queued for a
 * frame after the click, once the field has focus.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/HeadlessRunner.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextInput.h"

using namespace platform;

namespace {

// Two 200 x 60 fields: "a" at world (0, 0), screen (320, 480), and "b" at
// world (0, 200), screen (320, 280).
class TextInputTest : public ::testing::Test {
 protected:
  const Vec2 kAtA{320, 480};
  const Vec2 kAtB{320, 280};

  TextInput* AddField(const std::string& name, float y) {
    GameObject* o = engine_.scene().CreateObject(name);
    o->SetLocalPosition({0, y, 0});
    o->AddComponent<Label>();
    o->AddComponent<BoxCollider>()->size = {200, 60};
    return o->AddComponent<TextInput>();
  }
  // Key down at frame, up at the next.
  void Press(std::int64_t frame, Key key) {
    runner_.KeyEvent(frame, key, true);
    runner_.KeyEvent(frame + 1, key, false);
  }
  std::int64_t Now() { return engine_.frameCount(); }
  static std::string LabelOf(TextInput* t) { return t->GetComponent<Label>()->text; }

  // Members are built in this order: the runner keeps hold of the engine and AddField creates
  // objects in its scene, so the engine must come first.
  Engine engine_;
  HeadlessRunner runner_{engine_};
  TextInput* a_ = AddField("a", 0);
  TextInput* b_ = AddField("b", 200);
};

TEST_F(TextInputTest, ClickFocusesAndTypedTextLandsInValueAndLabelOnce) {
  runner_.TypeText(1, "early");
  runner_.Run(3);
  EXPECT_EQ(a_->value, "") << "unfocused fields ignore typing";
  EXPECT_EQ(TextInput::Focused(), nullptr);

  runner_.Click(Now(), kAtA);
  runner_.Run(2);
  ASSERT_TRUE(a_->HasFocus());
  EXPECT_FALSE(b_->HasFocus());

  runner_.TypeText(Now(), "An");
  // Two frames after the first piece, so the value must be built up across frames. The é takes two
  // bytes in UTF-8.
  runner_.TypeText(Now() + 2, "né");
  runner_.Run(6);
  EXPECT_EQ(a_->value, "Anné") << "each frame's text is taken once, in order";
  EXPECT_EQ(LabelOf(a_), "Anné");
  EXPECT_EQ(b_->value, "");
  EXPECT_EQ(Input::TypedText(), "") << "typed text lasts only its frame";
}

TEST_F(TextInputTest, BackspaceRemovesOneWholeCharacter) {
  runner_.Click(Now(), kAtA);
  runner_.TypeText(Now() + 2, "a日é");
  runner_.Run(4);
  ASSERT_EQ(a_->value, "a日é");

  // In UTF-8 é is two bytes and 日 three, so removing one byte at a time would leave broken text.
  // The fourth press meets an empty value and must leave it empty.
  const char* after[] = {"a日", "a", "", ""};
  for (const char* expected : after) {
    Press(Now(), Key::Backspace);
    runner_.Run(3);
    EXPECT_EQ(a_->value, expected);
    EXPECT_EQ(LabelOf(a_), expected);
  }
}

TEST_F(TextInputTest, MaxLengthCountsCharactersAndNeverSplitsOne) {
  // Lengths are in characters, not bytes: "abé" fits a limit of 3 though it is four bytes, and the
  // z after it is dropped. A limit of 0 means none, shown with 24 characters, more than the
  // default 16.
  struct Case {
    int maxLength;
    std::string start, typed, expected;
  } cases[] = {
      {3, "ab", "éz", "abé"},
      {2, "", "日本語", "日本"},
      {3, "abc", "d", "abc"},
      {4, "é", "ab", "éab"},
      {0, "", "a long name past sixteen", "a long name past sixteen"},
  };
  runner_.Click(Now(), kAtA);
  runner_.Run(2);
  for (const Case& c : cases) {
    a_->maxLength = c.maxLength;
    // Set directly, while the focus from the single click above lasts through all the cases.
    a_->value = c.start;
    runner_.TypeText(Now(), c.typed);
    runner_.Run(2);
    EXPECT_EQ(a_->value, c.expected) << "max " << c.maxLength << " typing " << c.typed;
  }
  EXPECT_EQ(TextInput().maxLength, 16);
}

TEST_F(TextInputTest, ReturnGivesUpTheFocus) {
  runner_.Click(Now(), kAtA);
  runner_.TypeText(Now() + 2, "Ann");
  runner_.Run(3);
  Press(Now(), Key::Return);
  runner_.Run(2);
  EXPECT_FALSE(a_->HasFocus());
  EXPECT_EQ(TextInput::Focused(), nullptr);

  // Without focus neither the letter nor Backspace may change the value.
  runner_.TypeText(Now(), "x");
  Press(Now(), Key::Backspace);
  runner_.Run(3);
  EXPECT_EQ(a_->value, "Ann");
}

TEST_F(TextInputTest, ClickingAnotherFieldTakesTheFocusAway) {
  runner_.Click(Now(), kAtA);
  runner_.TypeText(Now() + 2, "one");
  runner_.Run(3);
  runner_.Click(Now(), kAtB);
  runner_.Run(2);
  EXPECT_TRUE(b_->HasFocus());
  EXPECT_FALSE(a_->HasFocus());

  runner_.TypeText(Now(), "two");
  runner_.Run(2);
  EXPECT_EQ(a_->value, "one");
  EXPECT_EQ(b_->value, "two");
}

TEST_F(TextInputTest, DestroyingTheFocusedFieldClearsTheFocus) {
  runner_.Click(Now(), kAtB);
  runner_.Run(2);
  ASSERT_TRUE(b_->HasFocus());
  // The field goes while it holds the focus, so the static pointer must be cleared or it would
  // dangle. From here on b_ must not be used.
  engine_.scene().DestroyImmediate(b_->gameObject());
  EXPECT_EQ(TextInput::Focused(), nullptr);
  runner_.TypeText(Now(), "x");
  runner_.Run(2);
  EXPECT_EQ(a_->value, "");
}

}  // namespace
