/*
 * Feeds text straight to the table loader and compares the typed records that come out. The first
 * line holds captions, the second names the columns, and the lines after that become one record
 * each; the names are matched with the schema of Row to decide which member a cell fills. Load
 * turns a failed result into an empty table, so the tests of failure also check the log. The
 * base64 form of a table is tried through the loader, then the codec by itself.
 */
#include <gtest/gtest.h>

#include "framework/tables/Base64.h"
#include "framework/tables/LoadLocalTable.h"
#include "tests/support/LogCapture.h"

namespace {

// A record with one member of each cell type the loader converts.
struct Row final : TableBase {
  // These initial values are what a record keeps when a cell is missing, empty or unreadable.
  int32_t ID = 0;
  std::string Name;
  float Speed = 0;
  uint8_t Small = 0;
  int32_t Key() const override { return ID; }
  static const TableSchema& Schema() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const TableSchema s = MakeSchema<Row>(
        "Row", {Field("ID", &Row::ID), Field("Name", &Row::Name), Field("Speed", &Row::Speed), Field("Small", &Row::Small)});
    return s;
  }
};

// The loaded rows; they own their records, so several loads can be compared.
struct Rows {
  TableRecords records;
  size_t size() const { return records.size(); }
  bool empty() const { return records.empty(); }
  // The downcast holds because Load passes Row's own schema, so the records are Rows.
  const Row* operator[](size_t i) const { return static_cast<const Row*>(records[i].get()); }
};

Rows Load(std::string_view text) {
  auto loaded = LoadLocalTable::ProcessText(Row::Schema(), "Test", text);
  return Rows{loaded ? std::move(*loaded) : TableRecords{}};
}

constexpr const char* kPlain = "编号\t名字\t速度\t小\nID\tName\tSpeed\tSmall\n1\tred\t1.5\t7\n2\tblue\t-2\t255\n";

TEST(TableLoader, LineEndsAndBlankLinesDoNotMatter) {
  auto plain = Load(kPlain);
  ASSERT_EQ(plain.size(), 2u);
  // The same table with CRLF ends and with blank lines after the header and at the end; neither
  // may add a record or leave a stray sign in the last cell.
  auto crlf = Load("编号\t名字\t速度\t小\r\nID\tName\tSpeed\tSmall\r\n\r\n1\tred\t1.5\t7\r\n2\tblue\t-2\t255\r\n\r\n\r\n");
  ASSERT_EQ(crlf.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(plain[i]->ID, crlf[i]->ID);
    EXPECT_EQ(plain[i]->Name, crlf[i]->Name);
    EXPECT_EQ(plain[i]->Speed, crlf[i]->Speed);
    EXPECT_EQ(plain[i]->Small, crlf[i]->Small);
  }
  EXPECT_EQ(plain[1]->Name, "blue");
  EXPECT_EQ(plain[1]->Speed, -2.0f);
  EXPECT_EQ(plain[1]->Small, 255);
}

TEST(TableLoader, HeaderNamesMapColumnsInOrder) {
  // An unknown name leaves its column unread; a trailing empty name changes nothing.
  auto rows = Load("a\tb\tc\nID\tColour\tName\t\n3\t#fff\tgreen\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->ID, 3);
  EXPECT_EQ(rows[0]->Name, "green");
  // Names match exactly, case included.
  auto lower = Load("a\tb\nid\tname\n3\tgreen\n");
  // The row still becomes a record although none of its columns matched; it just holds the
  // defaults.
  ASSERT_EQ(lower.size(), 1u);
  EXPECT_EQ(lower[0]->ID, 0);
  EXPECT_EQ(lower[0]->Name, "");
}

TEST(TableLoader, ShortRowsAndEmptyCellsKeepDefaults) {
  // The first row stops after its ID; the second has an empty Name between two tabs, and its Speed
  // must not move up into that place.
  auto rows = Load("a\tb\tc\nID\tName\tSpeed\n4\n5\t\t2.5\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->ID, 4);
  EXPECT_EQ(rows[0]->Name, "");
  EXPECT_EQ(rows[1]->Name, "");
  EXPECT_EQ(rows[1]->Speed, 2.5f);
}

TEST(TableLoader, QuoteRulesOfTextCells) {
  // An enclosing pair of quotes is taken off and a doubled quote becomes one. The short cells are
  // the odd ones: two quotes alone give one quote, not empty text, and a single quote stays.
  struct {
    const char* cell;
    const char* text;
  } cases[] = {
      {"\"a\"\"b\"", "a\"b"}, {"\"\"", "\""}, {"\"x\"", "x"}, {"\"", "\""}, {"say \"\"hi\"\"", "say \"hi\""}, {"plain", "plain"},
  };
  for (const auto& c : cases) {
    auto rows = Load(std::string("a\tb\nID\tName\n1\t") + c.cell + "\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Name, c.text) << c.cell;
  }
}

TEST(TableLoader, BadCellIsLoggedAndTheRowGoesOn) {
  LogCapture log;
  // 12x is refused whole, not read as 12, and 256 is one more than a byte holds. Each bad cell
  // leaves its member at 0 while the good Name is kept.
  auto rows = Load("a\tb\tc\tsmall\nID\tName\tSpeed\tSmall\n1\tok\t1\t1\n12x\tkept\tfast\t256\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1]->ID, 0);
  EXPECT_EQ(rows[1]->Name, "kept");
  EXPECT_EQ(rows[1]->Speed, 0.0f);
  EXPECT_EQ(rows[1]->Small, 0);
  // Row and Column count from one and the two header lines are included, so the second record is
  // row 4.
  EXPECT_TRUE(log.Contains("表数据错误: Row=4 Column=1 Name=ID Want=Int32 Get=12x"));
  EXPECT_TRUE(log.Contains("表数据错误: Row=4 Column=3 Name=Speed Want=Single Get=fast"));
  EXPECT_TRUE(log.Contains("表数据错误: Row=4 Column=4 Name=Small Want=Byte Get=256"));
}

TEST(TableLoader, TooFewLinesGiveNoRecords) {
  LogCapture log;
  // The blank line at the end does not count as a data line, so only the two headers remain.
  EXPECT_TRUE(Load("only\nheaders\n\n").empty());
  EXPECT_TRUE(log.Contains("表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：Test"));
}

TEST(TableLoader, MarkedTextIsDecodedFromBase64) {
  std::string encoded = EncodeBase64(kPlain);
  // The marker may sit anywhere, any number of times.
  std::string marked = "plovane" + encoded.substr(0, 10) + "plovane" + encoded.substr(10) + "plovane";
  auto rows = Load(marked);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->Name, "red");

  LogCapture log;
  // The marker alone decides that the text is base64; if decoding then fails, the table is empty.
  EXPECT_TRUE(Load("plovane!!not base64!!").empty());
  EXPECT_TRUE(log.Contains("not valid base64"));
}

TEST(Base64, RoundTripsAndRejectsGarbage) {
  // The lengths 0 to 4 go through each padding: "a" needs two signs, "ab" one and "abc" none.
  for (std::string s : {"", "a", "ab", "abc", "abcd", "水\t1\n"}) EXPECT_EQ(DecodeBase64(EncodeBase64(s)), s);
  // Refused for three reasons: a length that is no multiple of four, padding before the end, and a
  // sign outside the alphabet.
  EXPECT_FALSE(DecodeBase64("abc").has_value());
  EXPECT_FALSE(DecodeBase64("ab=c").has_value());
  EXPECT_FALSE(DecodeBase64("a*bc").has_value());
}

}  // namespace
