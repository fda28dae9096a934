// The player's own parts: one finger per frame, the silent audio's record, locale names.
#include <gtest/gtest.h>

#include "platform/engine/Audio.h"
#include "platform/engine/Input.h"
#include "platform/engine/Locale.h"
#include "platform/headless/HeadlessPlayer.h"

namespace {

using Kind = engine::PointerEvent::Kind;

// Pushed events wait in the queue until BeginFrame hands them to the frame, and the next
// BeginFrame replaces them, so one without new pushes gives an empty list.
TEST(InputQueue, OneFingerPerFrame) {
  engine::InputQueue q;
  q.PushPointer(Kind::Up, {1, 1});  // an up without a down is dropped
  q.PushPointer(Kind::Down, {10, 10});
  q.PushPointer(Kind::Down, {20, 20});  // a second down is a move of the one finger
  q.PushBack();
  EXPECT_TRUE(q.Events().empty()) << "nothing reaches a frame before it starts";
  q.BeginFrame();
  // Four pushes leave two events: the stray up is dropped, the back key is kept apart from the
  // pointer events, and the second down at 20,20 arrives as a move.
  ASSERT_EQ(q.Events().size(), 2u);
  EXPECT_EQ(q.Events()[1].kind, Kind::Move);
  EXPECT_TRUE(q.BackPressed());
  EXPECT_TRUE(q.FingerDown());
  EXPECT_EQ(q.FingerPosition(), (engine::Vector2{20, 20}));
  q.PushPointer(Kind::Up, {30, 30});
  q.BeginFrame();
  EXPECT_FALSE(q.BackPressed()) << "the back key counts for one frame";
  EXPECT_FALSE(q.FingerDown());
  q.BeginFrame();
  EXPECT_TRUE(q.Events().empty());
}

TEST(SilentAudio, RecordsWhatWasAsked) {
  engine::HeadlessPlayer player;
  // The cast is unchecked, so it relies on a new HeadlessPlayer starting with SilentAudio as its
  // output.
  auto& audio = static_cast<engine::SilentAudio&>(player.Audio());
  engine::AudioClip clip{"sounds/pour", "/x/pour.wav"};
  audio.PlayClip(clip, 0.5f);
  auto loop = audio.PlayLoop(clip, 1);
  EXPECT_EQ(audio.ActiveLoops().size(), 1u);
  audio.StopLoop(loop);
  audio.StopLoop(loop);  // twice is harmless
  audio.PlayMusic(clip, 0.3f);
  EXPECT_TRUE(audio.MusicPlaying());
  audio.StopAll();
  EXPECT_TRUE(audio.ActiveLoops().empty());
  EXPECT_FALSE(audio.MusicPlaying());
  // Six requests were made above, the repeated StopLoop among them, and six records are expected.
  // The ASSERT ends the test before Calls()[0] could be read from an empty record.
  ASSERT_EQ(audio.Calls().size(), 6u);
  EXPECT_EQ(audio.Calls()[0].what, "clip");
  EXPECT_EQ(audio.Calls()[0].clip, "sounds/pour");
  EXPECT_FLOAT_EQ(audio.Calls()[0].volume, 0.5f);
  // A long run keeps a bounded record of the latest calls: memory stays flat.
  for (int i = 0; i < 10000; ++i) audio.PlayClip(clip, static_cast<float>(i));
  // 10006 calls have been made by now. The volume 9999 of the last one must still be found, so the
  // record may drop old entries but not the newest.
  EXPECT_LE(audio.Calls().size(), engine::SilentAudio::kKept);
  EXPECT_FLOAT_EQ(audio.Calls().back().volume, 9999.0f);
  player.SetAudio(nullptr);  // never null: back to silence
  EXPECT_NE(dynamic_cast<engine::SilentAudio*>(&player.Audio()), nullptr);
}

TEST(Locale, ThirteenLanguagesAndUnknown) {
  struct Case {
    const char* lang;
    const char* country;
    const char* name;
  };
  // For zh the country or a script suffix picks the variant: TW, HK and Hant give the traditional
  // one. Upper case, as in DE, and both separators, - and _, must be understood.
  const Case cases[] = {
      {"en", "US", "English"},          {"zh", "CN", "ChineseSimplified"}, {"zh", "TW", "ChineseTraditional"},
      {"zh", "HK", "ChineseTraditional"}, {"zh-Hant", "", "ChineseTraditional"}, {"zh_Hans", "", "ChineseSimplified"},
      {"ru", "", "Russian"},            {"fr", "CA", "French"},            {"es", "MX", "Spanish"},
      {"ja", "", "Japanese"},           {"ar", "EG", "Arabic"},            {"ko", "KR", "Korean"},
      {"pt_BR", "", "Portuguese"},      {"DE", "de", "German"},            {"id", "", "Indonesian"},
      {"in", "", "Indonesian"},         {"vi", "VN", "Vietnamese"},        {"it", "IT", "Unknown"},
      {"", "", "Unknown"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::LanguageFromLocale(c.lang, c.country), c.name) << c.lang << c.country;
}

}  // namespace
