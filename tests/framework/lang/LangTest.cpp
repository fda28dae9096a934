/*
 * Covers the choice of language at start, the parsing and lookup of locale text, switching at run
 * time and filling placeholders. The fixture writes three small locale files into a temporary
 * folder and starts a TestWorld on it, with a given system language and perhaps a stored choice.
 * Tests then read through the static LgeMgr and MutilLge calls, which answer for the world that
 * Start has built.
 */
#include <gtest/gtest.h>

#include "framework/lang/LgeMgr.h"
#include "framework/lang/MutilLge.h"
#include "framework/lang/TextSetters.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "tests/support/BusSpy.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

class Lang : public ::testing::Test {
 protected:
  void Start(const std::string& systemLanguage, const std::string& storedLge = "") {
    dir.Write("cfg/locales/en.txt", "领取=Claim\n最高分{0}=Best {0}\n");
    // Mixes CRLF ends, a blank line, leading spaces, a line without a separator and one with two,
    // so a start in German also runs the parser over these.
    dir.Write("cfg/locales/de.txt", "领取=Abholen\r\n\r\n  最高分{0} = Bestwert {0}\r\nno separator here\nx=a=b\n");
    dir.Write("cfg/locales/fr.txt", "领取=Réclamer\n");
    TestWorldOptions o;
    o.resources = dir.Path();
    o.systemLanguage = systemLanguage;
    world = std::make_unique<TestWorld>(std::move(o));
    // The choice reaches the backend after the world is built, so these tests rely on the language
    // being settled no earlier than the first lookup.
    if (!storedLge.empty()) world->Backend().Begin(), world->Backend().SetString("lge", storedLge), world->Backend().Commit();
  }
  TempDir dir;
  std::unique_ptr<TestWorld> world;
};

TEST_F(Lang, FirstRunFollowsTheSystemLanguageWithoutStoringIt) {
  Start("German");
  EXPECT_EQ(LgeMgr::Current(), "German");
  EXPECT_EQ(MutilLge::GetValue("领取"), "Abholen");
  EXPECT_EQ(LgeMgr::CurLgeIndex(), 10);
  EXPECT_EQ(LgeMgr::CurKey(), "Deutsche");
  // Following the system leaves the stored choice empty, so it is not mistaken for a language the
  // player picked.
  EXPECT_EQ(PlayerPrefsMgr::GetString("lge"), "");
}

TEST_F(Lang, UnknownSystemLanguageFallsBackToEnglish) {
  Start("Italian");
  EXPECT_EQ(LgeMgr::Current(), "English");
  EXPECT_EQ(MutilLge::GetValue("领取"), "Claim");
}

TEST_F(Lang, StoredChoiceWinsAndADamagedOneIsIgnored) {
  Start("German", "French");
  EXPECT_EQ(LgeMgr::Current(), "French");
  // Start assigns over the old pointer, which would build the second world while the first still
  // lives; the reset tears the first down beforehand.
  world.reset();
  LogCapture log;
  Start("German", "Klingon");
  EXPECT_EQ(LgeMgr::Current(), "German");
  EXPECT_TRUE(log.Contains("Klingon"));
}

TEST_F(Lang, LocaleLinesKeepTheValueAsWritten) {
  auto kv = MutilLge::ParseLocale("  key = text\nplain\n\na=b=c\r\n=empty key\n");
  EXPECT_EQ(kv.at("key"), " text");
  // The value ends at a second separator, so a=b=c gives b. Spaces around a key are trimmed, while
  // those of the value stay.
  EXPECT_EQ(kv.at("a"), "b");
  EXPECT_EQ(kv.at(""), "empty key");
  EXPECT_EQ(kv.count("plain"), 0u);
  Start("German");
  EXPECT_EQ(MutilLge::GetValue("最高分{0}"), " Bestwert {0}");
}

TEST_F(Lang, ChangingTheLanguageStoresItReloadsAndTellsTheWindows) {
  Start("English");
  EXPECT_EQ(MutilLge::GetValue("领取"), "Claim");
  BusSpy spy;
  LgeMgr::SetLanguage("French");
  EXPECT_EQ(spy.Count(MsgID::ChangeLge), 1);
  EXPECT_EQ(PlayerPrefsMgr::GetString("lge"), "French");
  EXPECT_EQ(MutilLge::GetValue("领取"), "Réclamer");
  EXPECT_EQ(MutilLge::KEY(), "French");
  // An unknown name is refused and French stays in force.
  LgeMgr::SetLanguage("Elvish");
  EXPECT_EQ(LgeMgr::Current(), "French");
}

TEST_F(Lang, MissingTranslationsAreLoggedAndShowEmpty) {
  Start("Korean");  // no ko file in the fixture
  LogCapture log;
  // The lookup tells a missing text apart by an empty optional; the setters below turn that into
  // an empty label, replacing the old text.
  EXPECT_FALSE(MutilLge::GetValue("领取").has_value());
  EXPECT_TRUE(log.Contains("没查到：领取"));
  TextHolder label;
  label.text = "old";
  MText(label, "领取");
  EXPECT_EQ(label.text, "");
  MText(label, "");
  EXPECT_EQ(label.text, "");
}

TEST_F(Lang, SettersTranslateAndFillPlaceholders) {
  Start("English");
  TextHolder label;
  MText(label, "领取");
  EXPECT_EQ(label.text, "Claim");
  MTextFormat(label, "最高分{0}", {"1200"});
  EXPECT_EQ(label.text, "Best 1200");
  // {1} and {0} take b and a. Index 2 has no argument, x is not a number and the last brace is
  // never closed, so those three stay as written.
  EXPECT_EQ(FormatPlaceholders("{1}-{0}-{2}-{x}-{", {"a", "b"}), "b-a-{2}-{x}-{");
}

TEST(Languages, ThirteenWithTheirFileCodes) {
  ASSERT_EQ(kLanguages.size(), 13u);
  EXPECT_EQ(MutilLge::Key2Simple().at("ChineseSimplified"), "zh-CHS");
  EXPECT_EQ(MutilLge::Key2Simple().at("ChineseTraditional"), "zh-TW");
  EXPECT_EQ(LgeMgr::IndexOf("Vietnamese"), 12);
  EXPECT_EQ(LgeMgr::Keys()[7], "عربي");
  EXPECT_EQ(LgeMgr::IndexOf("Unknown"), -1);
}

}  // namespace
