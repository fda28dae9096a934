/*
 * Takes result objects from their pools and overwrites the one value each carries; the message
 * centre recycles them after the dispatch.
 */
#include "framework/bus/MsgResults.h"

#include <charconv>

MsgRstInt* MsgRstInt::Get(int32_t value) {
  auto* r = Take();
  r->Result = value;
  return r;
}

MsgRstLong* MsgRstLong::Get(int64_t value) {
  auto* r = Take();
  r->Result = value;
  return r;
}

MsgRstFloat* MsgRstFloat::Get(float value) {
  auto* r = Take();
  r->Result = value;
  return r;
}

// Shortest text that reads back to the same float ("1.5", "2").
std::string MsgRstFloat::S() const {
  // The shortest form of a float is far below 32 characters, so the conversion cannot run out of
  // room.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, Result);
  // No terminator is written, so the length comes from res.ptr.
  return std::string(buf, res.ptr);
}

MsgRstStr* MsgRstStr::Get(std::string_view value) {
  auto* r = Take();
  r->Result.assign(value);
  return r;
}

MsgRstBool* MsgRstBool::Get(bool value) {
  auto* r = Take();
  r->Result = value;
  return r;
}

MsgRstBigData* MsgRstBigData::Get(const BigData& value) {
  auto* r = Take();
  r->Result = value;
  return r;
}

MsgRstListTaskData* MsgRstListTaskData::Get(std::vector<TaskData*> value) {
  auto* r = Take();
  // Moves the list itself; the task records it points at are not copied.
  r->Result = std::move(value);
  return r;
}
