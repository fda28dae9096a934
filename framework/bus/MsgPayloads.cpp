/*
 * Fills pooled payloads and empties them again. Each Get takes an object already stamped with the
 * identifier and overwrites its members; the bus calls Reset once the last handler has returned.
 * The objects are reused, so a member added to a kind has to be set in Get and cleared in Reset,
 * or the value of one send shows up in a later one. Handlers must copy out what they need after
 * the dispatch.
 */
#include "framework/bus/MsgPayloads.h"

MsgInt* MsgInt::Get(MsgID id, int32_t value) {
  auto* m = TakeWith(id);
  m->Value = value;
  return m;
}
void MsgInt::Reset() {
  ClearID();
  Value = 0;
}

MsgInt2* MsgInt2::Get(MsgID id, int32_t value1, int32_t value2) {
  auto* m = TakeWith(id);
  m->Value1 = value1;
  m->Value2 = value2;
  return m;
}
void MsgInt2::Reset() {
  ClearID();
  Value1 = Value2 = 0;
}

MsgInt2Cb* MsgInt2Cb::Get(MsgID id, int32_t value1, int32_t value2, Callback cb) {
  auto* m = TakeWith(id);
  m->Value1 = value1;
  m->Value2 = value2;
  // The callback arrives by value and is moved on, so its captures are not copied a second time.
  m->Cb = std::move(cb);
  return m;
}
void MsgInt2Cb::Reset() {
  ClearID();
  Value1 = Value2 = 0;
  // Drops the captures now; otherwise an idle object in the pool would keep them alive until its
  // next use.
  Cb = nullptr;
}

MsgInt3* MsgInt3::Get(MsgID id, int32_t value1, int32_t value2, int32_t value3) {
  auto* m = TakeWith(id);
  m->Value1 = value1;
  m->Value2 = value2;
  m->Value3 = value3;
  return m;
}
void MsgInt3::Reset() {
  ClearID();
  Value1 = Value2 = Value3 = 0;
}

MsgInt4* MsgInt4::Get(MsgID id, int32_t value1, int32_t value2, int32_t value3, int32_t value4) {
  auto* m = TakeWith(id);
  m->Value1 = value1;
  m->Value2 = value2;
  m->Value3 = value3;
  m->Value4 = value4;
  return m;
}
void MsgInt4::Reset() {
  ClearID();
  Value1 = Value2 = Value3 = Value4 = 0;
}

MsgLong* MsgLong::Get(MsgID id, int64_t value) {
  auto* m = TakeWith(id);
  // Keeps all 64 bits, unlike the MsgInt kinds.
  m->Value = value;
  return m;
}
void MsgLong::Reset() {
  ClearID();
  Value = 0;
}

// Assigning keeps the string's capacity, so a pooled payload stops allocating once warm.
MsgString* MsgString::Get(MsgID id, std::string_view value) {
  auto* m = TakeWith(id);
  m->Value.assign(value);
  return m;
}
void MsgString::Reset() {
  ClearID();
  // Empties the text but leaves the string object in place for the next assign.
  Value.clear();
}

MsgString2* MsgString2::Get(MsgID id, std::string_view value1, std::string_view value2) {
  auto* m = TakeWith(id);
  m->Value1.assign(value1);
  m->Value2.assign(value2);
  return m;
}
void MsgString2::Reset() {
  ClearID();
  Value1.clear();
  Value2.clear();
}

MsgIntVec2* MsgIntVec2::Get(MsgID id, int32_t value1, Vector2 vec2) {
  auto* m = TakeWith(id);
  m->Value1 = value1;
  m->Vec2 = vec2;
  return m;
}
void MsgIntVec2::Reset() {
  ClearID();
  Value1 = 0;
  Vec2 = {};
}

MsgVec* MsgVec::Get(MsgID id, Vector2 vec) {
  auto* m = TakeWith(id);
  m->Vec = vec;
  return m;
}
void MsgVec::Reset() {
  ClearID();
  Vec = {};
}

MsgInt2Vec2* MsgInt2Vec2::Get(MsgID id, int32_t value1, int32_t value2, Vector2 vec2) {
  auto* m = TakeWith(id);
  m->Value1 = value1;
  m->Value2 = value2;
  m->Vec2 = vec2;
  return m;
}
void MsgInt2Vec2::Reset() {
  ClearID();
  Value1 = Value2 = 0;
  Vec2 = {};
}

MsgBigData* MsgBigData::Get(MsgID id, const BigData& value) {
  auto* m = TakeWith(id);
  m->Value = value;
  return m;
}
void MsgBigData::Reset() {
  ClearID();
  // Assigns a default-constructed value, the same state the member has in a new payload.
  Value = BigData();
}

MsgTaskData* MsgTaskData::Get(MsgID id, TaskData* value) {
  auto* m = TakeWith(id);
  // Stores the address only; the payload neither copies nor owns the record.
  m->Value = value;
  return m;
}
void MsgTaskData::Reset() {
  ClearID();
  // Forgets the record without deleting it.
  Value = nullptr;
}

MsgCallBackBool* MsgCallBackBool::Get(MsgID id, CallbackBool cb) {
  auto* m = TakeWith(id);
  m->Cb = std::move(cb);
  return m;
}
void MsgCallBackBool::Reset() {
  ClearID();
  // This runs as soon as the dispatch ends, so a handler that answers later, for example after an
  // ad closes, must have copied or moved the callback out before it returned.
  Cb = nullptr;
}

MsgCallBackBoolStr* MsgCallBackBoolStr::Get(MsgID id, CallbackBool cb, std::string_view desc) {
  auto* m = TakeWith(id);
  m->Cb = std::move(cb);
  m->Desc.assign(desc);
  return m;
}
void MsgCallBackBoolStr::Reset() {
  ClearID();
  Cb = nullptr;
  Desc.clear();
}

MsgCbVec2Img* MsgCbVec2Img::Get(MsgID id, Vector2 start, Vector2 end, Callback cb, toolkit::Image* img, float scale,
                                std::string_view url) {
  auto* m = TakeWith(id);
  m->Vec2Start = start;
  m->Vec2End = end;
  m->Cb = std::move(cb);
  // The image is borrowed: it has to exist while the handlers run, and a handler that keeps the
  // pointer for an animation must know that it lives that long.
  m->Img = img;
  m->Scale = scale;
  // The text is copied, so the caller's buffer may go away after the send.
  m->URL.assign(url);
  return m;
}
void MsgCbVec2Img::Reset() {
  ClearID();
  Cb = nullptr;
  Vec2Start = Vec2End = {};
  Img = nullptr;
  Scale = 0;
  URL.clear();
}

MsgCbVec2* MsgCbVec2::Get(MsgID id, Vector2 start, Vector2 end, Callback cb) {
  auto* m = TakeWith(id);
  m->Vec2Start = start;
  m->Vec2End = end;
  m->Cb = std::move(cb);
  return m;
}
void MsgCbVec2::Reset() {
  ClearID();
  Cb = nullptr;
  Vec2Start = Vec2End = {};
}

MsgVec2B* MsgVec2B::Get(MsgID id, bool b, Vector2 vec2) {
  auto* m = TakeWith(id);
  // With Get(id, true, v) the flag lands in B and v in Vec2; Msg::Send lists the two the other way
  // round.
  m->B = b;
  m->Vec2 = vec2;
  return m;
}
void MsgVec2B::Reset() {
  ClearID();
  B = false;
  Vec2 = {};
}

Msg1010GroupUI* Msg1010GroupUI::Get(MsgID id, ElsGroupUI* groupUI) {
  auto* m = TakeWith(id);
  m->GroupUI = groupUI;
  return m;
}
void Msg1010GroupUI::Reset() {
  ClearID();
  GroupUI = nullptr;
}

MsgTaskType* MsgTaskType::Get(MsgID id, TaskType value, int32_t value2, bool isAdd) {
  auto* m = TakeWith(id);
  m->Value = value;
  m->Value2 = value2;
  m->IsAdd = isAdd;
  return m;
}
void MsgTaskType::Reset() {
  ClearID();
  // This is the same resting value as the member's initializer, but also a real task type, so
  // Value alone does not tell a cleared payload from a filled one; the identifier None does.
  Value = TaskType::Daily_Login;
  Value2 = 0;
  IsAdd = false;
}

MsgTaskTypeBig* MsgTaskTypeBig::Get(MsgID id, TaskType value, const BigData& value2) {
  auto* m = TakeWith(id);
  m->Value = value;
  // Here the amount is a BigData, where MsgTaskType has a 32-bit integer and an add flag.
  m->Value2 = value2;
  return m;
}
void MsgTaskTypeBig::Reset() {
  ClearID();
  Value = TaskType::Daily_Login;
  Value2 = BigData();
}

MsgStringLong* MsgStringLong::Get(MsgID id, std::string_view valueStr, int64_t valueLong) {
  auto* m = TakeWith(id);
  m->ValueStr.assign(valueStr);
  m->ValueLong = valueLong;
  return m;
}
void MsgStringLong::Reset() {
  ClearID();
  ValueStr.clear();
  ValueLong = 0;
}

MsgGuide* MsgGuide::Get(MsgID id, int32_t value1, int32_t value2, Vector2 target, toolkit::Component* ui) {
  auto* m = TakeWith(id);
  m->Value1 = value1;
  m->Value2 = value2;
  m->Target = target;
  // Borrowed like the image of MsgCbVec2Img; Reset only clears the pointer.
  m->UI = ui;
  return m;
}
void MsgGuide::Reset() {
  ClearID();
  Value1 = Value2 = 0;
  Target = {};
  UI = nullptr;
}

MsgStringCb* MsgStringCb::Get(MsgID id, std::string_view value1, int32_t value2, Callback cb) {
  auto* m = TakeWith(id);
  m->Value1.assign(value1);
  m->Value2 = value2;
  m->Cb = std::move(cb);
  return m;
}
void MsgStringCb::Reset() {
  ClearID();
  Value1.clear();
  Value2 = 0;
  // All three members are cleared, including the callback, whose captures are released here.
  Cb = nullptr;
}
