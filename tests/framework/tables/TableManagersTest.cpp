/*
 * Runs the table managers on a folder of small tables and checks how each finds its records. The
 * managers are reached by static calls and load a table when it is first asked for, so the fixture
 * writes its files before it builds the world; one test adds a file afterwards on purpose. Beyond
 * the lookup by ID, the tests cover colours parsed from text, block colours and numbers chosen by
 * the exponent of a value, and sounds found by name.
 */
#include <gtest/gtest.h>

#include "framework/bus/Msg.h"
#include "framework/tables/TableManagers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

// A world whose resources are a small fixture folder.
class Tables : public ::testing::Test {
 protected:
  Tables() {
    // One row for each outcome of parsing: empty, six digits, eight digits and unreadable.
    dir.Write("cfg/Color.txt", "编号\t颜色\nID\tValue\n0\t\n1\t#FF0000\n2\t#8000FF00\n3\tnot-a-colour\n");
    dir.Write("cfg/BoxColor.txt", "编号\t颜色\n_ID\t_Value\n0\t#000000\n1\t#111111\n2\t#222222\n");
    dir.Write("cfg/BoxNum.txt", "编号\t数字\n_ID\t_Data\n1\t2\n10\t1K\n11\t2K\n");
    dir.Write("cfg/Exp.txt", "等级\t经验\n_ID\t_Exp\n1\t10\n2\t25\n2\t30\n");
    // Row 2 points at a text file, and row 3 repeats the name of row 1 with a path that has no
    // file.
    dir.Write("cfg/sound.txt", "编号\t名字\t路径\nID\tName\tURL\n1\t通用按钮\tsounds/click\n2\t坏的\tcfg/Exp\n3\t通用按钮\tsounds/other\n");
    // The tests look only at the clip's file name, so a stub is enough.
    dir.Write("sounds/click.wav", "RIFF....WAVE");
    TestWorldOptions o;
    o.resources = dir.Path();
    world = std::make_unique<TestWorld>(std::move(o));
  }
  TempDir dir;
  std::unique_ptr<TestWorld> world;
};

TEST_F(Tables, LookupsLoadLazilyAndAnswerNoneForAbsentKeys) {
  // True until the first lookup has loaded the table, as the check after that lookup shows.
  EXPECT_TRUE(ExpManager::instance().IsFilter());
  ASSERT_NE(ExpManager::GetSingleData(1), nullptr);
  EXPECT_FALSE(ExpManager::instance().IsFilter());
  EXPECT_EQ(ExpManager::GetSingleData(1)->Exp, 10);
  EXPECT_EQ(ExpManager::GetSingleData(99), nullptr);
  // Two rows with one key: the lookup answers the later, the array keeps both.
  EXPECT_EQ(ExpManager::GetSingleData(2)->Exp, 30);
  EXPECT_EQ(ExpManager::GetDatas().size(), 3u);
}

TEST_F(Tables, MissingTableHasNoRecordsAndIsTriedAgain) {
  EXPECT_EQ(TaskManager::GetSingleData(1), nullptr);
  // A missing file is not remembered as an empty table, so the file written next is found without
  // a new world.
  EXPECT_TRUE(TaskManager::GetDatas().empty());
  dir.Write("cfg/Task.txt",
            "a\nID\tName\tDesc\tbType\tStarNum\tIsDaily\tReward\tIntParams\tStrParams\tUICoexist\tlv\tachievement\n"
            "7\tx\t完成{0}关\t17\t0\t1\t50\t10\t\t0\t1\tach_1\n");
  ASSERT_NE(TaskManager::GetSingleData(7), nullptr);
  EXPECT_EQ(TaskManager::GetSingleData(7)->Desc, "完成{0}关");
  EXPECT_EQ(TaskManager::GetSingleData(7)->achievement, "ach_1");
}

TEST_F(Tables, BottleColoursParseOnceAndZeroIsTransparent) {
  LogCapture log;
  EXPECT_EQ(BottleColorManager::GetSingleData(0)->GetColor(), engine::Color::Clear());
  EXPECT_EQ(BottleColorManager::GetSingleData(1)->GetColor(), engine::Color::FromRGBA8(255, 0, 0));
  // Eight digits put alpha first: 80 is alpha 128, then 00, FF and 00 give pure green.
  EXPECT_EQ(BottleColorManager::GetSingleData(2)->GetColor(), engine::Color::FromRGBA8(0, 255, 0, 128));
  BottleColor* bad = BottleColorManager::GetSingleData(3);
  EXPECT_FALSE(bad->IsValidColor());
  EXPECT_EQ(bad->GetColor(), engine::Color::Clear());
  // The bad cell is examined by two calls but logged once, so a failed parse is remembered too.
  EXPECT_EQ(log.CountContaining("not a colour"), 1);
}

TEST_F(Tables, BlockColourAndNumberFollowTheValuesExponent) {
  // 2 is 2 to the power 1, and with three colours 1 mod 3 picks row 1. 16 is 2 to the power 4,
  // which wraps round to the same row.
  EXPECT_EQ(BoxColorManager::GetColor(BigData(2)), engine::Color::FromRGBA8(0x11, 0x11, 0x11));
  EXPECT_EQ(BoxColorManager::GetColor(BigData(16)), engine::Color::FromRGBA8(0x11, 0x11, 0x11));  // 4 mod 3
  // 1024 is 2 to the power 10, and row 10 reads 1K. 4 has the exponent 2, for which the table has
  // no row, so the text is empty.
  EXPECT_EQ(BoxNumManager::GetValue(BigData(1024)), "1K");
  EXPECT_EQ(BoxNumManager::GetValue(BigData(4)), "");
}

TEST_F(Tables, SoundsAreFoundByNameAndMustBeAudio) {
  // The string_view picks the lookup by name over the one by ID. For a shared name row 1 answers
  // here, whereas a repeated key in the ID lookup answers with the later row.
  const engine::AudioClip* clip = SoundManager::GetSingleData(std::string_view("通用按钮"));
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->file.filename(), "click.wav");
  // The path leads to an existing file, but a text file gives no clip.
  EXPECT_EQ(SoundManager::GetSingleData(std::string_view("坏的")), nullptr);
  EXPECT_EQ(SoundManager::GetSingleData(std::string_view("无")), nullptr);
  EXPECT_EQ(SoundManager::GetSingleData(1)->URL, "sounds/click");
}

TEST_F(Tables, TableStatusIsReadyOnceTheLoaderExists) {
  IMsgRst* r = Msg::Send(MsgID::GetTableStatus);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->B());
}

TEST(TablesWithoutName, EmptyNameIsLogged) {
  LogCapture log;
  EXPECT_FALSE(LoadLocalTable::ProcessTable(Exp::Schema(), "").has_value());
  EXPECT_TRUE(log.Contains("表名有问题"));
}

}  // namespace
