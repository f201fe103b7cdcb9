/*
 * These tests write a settings file into a temporary folder, load it and read the values back as
 * text. They cover the order of precedence between file and command line, files that hold no
 * object, and the settings an Engine makes current while it lives.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/scene/Engine.h"
#include "platform/services/ServiceSettings.h"
#include "support/TempDir.h"

namespace {

using platform::ServiceSettings;
using testing_support::TempDir;

void Write(const TempDir& dir, const std::string& text) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before a
  // test calls Load.
  std::ofstream(dir.path() / ServiceSettings::FILE_NAME) << text;
}

TEST(ServiceSettingsTest, TheFileSetsValuesAndTheCommandLineWins) {
  TempDir dir;
  Write(dir, R"({"data_server":"https://a.example","retries":3,"on":true,"nested":{"x":1}})");
  const ServiceSettings s =
      ServiceSettings::Load(dir.path(), {{"data_server", "https://b.example"}, {"extra", "1"}});
  // Both sources set data_server and the command line value is kept. Numbers and booleans come
  // back as text, while the nested object is left out.
  EXPECT_EQ(s.Get("data_server"), "https://b.example");
  EXPECT_EQ(s.Get("retries"), "3");
  EXPECT_EQ(s.Get("on"), "true");
  EXPECT_FALSE(s.Has("nested"));
  EXPECT_EQ(s.Get("extra"), "1");
  EXPECT_EQ(s.Get("missing", "fallback"), "fallback");
}

TEST(ServiceSettingsTest, AFileThatIsNotAnObjectLeavesTheDefaults) {
  for (const char* text : {"not json", "[1,2]", "\"text\"", ""}) {
    TempDir dir;
    Write(dir, text);
    const ServiceSettings s = ServiceSettings::Load(dir.path(), {});
    EXPECT_TRUE(s.Values().empty()) << text;
  }
  EXPECT_TRUE(ServiceSettings::Load({}, {}).Values().empty());
}

TEST(ServiceSettingsTest, TheEngineInstallsItsSettingsAndTakesTheirCaFile) {
  TempDir dir;
  Write(dir, R"({"ca_file":"/nowhere/ca.pem"})");
  // This first check shows that no earlier settings are current, so the values seen below must
  // come from the engine.
  EXPECT_EQ(ServiceSettings::Current().Get("ca_file", "none"), "none");
  {
    platform::Engine::Options options;
    options.dataDir = dir.path();
    options.services = {{"k", "v"}};
    platform::Engine engine(options);
    EXPECT_EQ(ServiceSettings::Current().Get("k"), "v");
    EXPECT_EQ(&ServiceSettings::Current(), &engine.services());
    EXPECT_EQ(ServiceSettings::Current().Get("ca_file"), "/nowhere/ca.pem");
  }
  // The engine is gone here, and its values must have gone with it.
  EXPECT_EQ(ServiceSettings::Current().Get("k", "gone"), "gone");
}

}  // namespace
