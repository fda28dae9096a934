/*
 * Checks the JSON records by writing values, comparing the exact text and reading it back. A map
 * is stored as parallel key and value lists, a list as an object with one array, and JsonUtil
 * handles bare values. Unreadable text yields an empty result plus a log line rather than an
 * exception.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/effects/JsonUtil.h"
#include "framework/effects/Serialization.h"
#include "framework/effects/Vector2Int.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(TwoListRecord, RoundTripsABoard) {
  std::map<int, int> board{{101, 3}, {202, 7}, {5, 1}};
  std::string json = Serialization<int, int>::ToJson(board);
  // std::map iterates in key order, so 5 comes first although it was inserted last, and each value
  // follows its key.
  EXPECT_EQ(json, R"({"keys":[5,101,202],"values":[1,3,7]})");
  // The extra parentheses keep the macro from splitting its arguments at the comma in the template
  // list.
  EXPECT_EQ((Serialization<int, int>::FromJson(json)), board);
  EXPECT_TRUE((Serialization<int, int>::FromJson(Serialization<int, int>::ToJson({}))).empty());
}

TEST(TwoListRecord, PairsUpToTheShorterListAndTheLastRepeatWins) {
  // The fifth value, 50, has no key and is ignored. Key 2 stands at the second and fourth places,
  // so 40 replaces 20.
  auto map = Serialization<int, int>::FromJson(R"({"keys":[1,2,3,2],"values":[10,20,30,40,50]})");
  EXPECT_EQ(map, (std::map<int, int>{{1, 10}, {2, 40}, {3, 30}}));
  map = Serialization<int, int>::FromJson(R"({"keys":[1,2,3],"values":[10]})");
  EXPECT_EQ(map, (std::map<int, int>{{1, 10}}));
}

TEST(TwoListRecord, BadTextGivesAnEmptyMapAndALogLine) {
  const char* bad[] = {"", "not json", "{\"keys\":[1]}", "{\"keys\":[1],\"values\":[\"x\"]}", "[1,2]", "null"};
  for (const char* text : bad) {
    // A fresh capture for each text, so an earlier line cannot satisfy the check.
    LogCapture log;
    EXPECT_TRUE((Serialization<int, int>::FromJson(text)).empty()) << text;
    EXPECT_TRUE(log.Contains("JSON record not read")) << text;
  }
}

TEST(ListRecord, RoundTripsAndRejectsOtherShapes) {
  Serialization<int> list({3, 1, 2});
  EXPECT_EQ(list.ToJson(), R"({"target":[3,1,2]})");
  EXPECT_EQ(Serialization<int>::FromJson(list.ToJson()), (std::vector<int>{3, 1, 2}));
  LogCapture log;
  // A bare array is refused here, because the record must be an object with a "target" field.
  EXPECT_TRUE(Serialization<int>::FromJson("[3,1,2]").empty());
  EXPECT_TRUE(log.Contains("JSON record not read"));
}

TEST(JsonUtil, NoObjectIsNullAndAListIsABareArray) {
  const std::vector<int>* none = nullptr;
  EXPECT_EQ(JsonUtil::toJson(none), "null");
  std::vector<int> v{1, 2};
  EXPECT_EQ(JsonUtil::toJson(&v), "[1,2]");
  EXPECT_FALSE(JsonUtil::fromJson<std::vector<int>>("null").has_value());
  EXPECT_EQ(JsonUtil::fromJson<std::vector<int>>("[4,5]"), (std::vector<int>{4, 5}));
  // Capturing starts after the "null" read, so the count of two covers just the malformed text and
  // the wrong shape.
  LogCapture log;
  EXPECT_FALSE(JsonUtil::fromJson<std::vector<int>>("{oops").has_value());
  EXPECT_FALSE(JsonUtil::fromJson<std::vector<int>>("{\"a\":1}").has_value());
  EXPECT_EQ(log.CountContaining("JSON record not read"), 2);
}

TEST(Vector2Int, HashesAsColumnTimesHundredPlusRow) {
  // 3 x 100 + 4 = 304. By this formula rows of 100 or more can collide: (3, 104) and (4, 4) both
  // give 404.
  EXPECT_EQ(Vector2Int(3, 4).GetHashCode(), 304);
  EXPECT_EQ(Vector2Int(3, 4), Vector2Int(3, 4));
  EXPECT_NE(Vector2Int(3, 4), Vector2Int(4, 3));
}

}  // namespace
