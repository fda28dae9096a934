// Every payload kind of the bus. `Get` takes an object from its pool and fills
// every member in the order shown; `Reset` clears them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/bignum/BigData.h"
#include "framework/bus/IMsg.h"
#include "framework/bus/TaskType.h"
#include "platform/engine/Vector2.h"

using engine::Vector2;
using Callback = std::function<void()>;
using CallbackBool = std::function<void(bool)>;

// A declaration is enough for this type and the two below, because the payloads only hold pointers
// to them; code that uses the objects needs their full definitions.
class ElsGroupUI;
namespace toolkit {
class Image;
class Component;
}  // namespace toolkit

// Adds the identifier stamp to the pooled plumbing. Self is the payload class itself, so Take
// returns the concrete type without a cast. Kind is what GetPoolType answers, so every class needs
// its own value; two classes sharing one could not be told apart by it.
template <typename Self, PoolType Kind>
class PooledMsg : public Pooled<Self, Kind, IMsg> {
 protected:
  // Stamps the object before Get fills in the rest. The base is named in full because it depends
  // on the template arguments and a plain Take would not be found.
  static Self* TakeWith(MsgID id) {
    Self* m = Pooled<Self, Kind, IMsg>::Take();
    m->id_ = id;
    return m;
  }
  // Each Reset calls this first, so an idle object carries no identifier. The this-> is needed for
  // the same lookup reason as above.
  void ClearID() { this->id_ = MsgID::None; }
};

// For messages that are nothing but their identifier, so Reset has only the stamp to clear.
class MsgNil final : public PooledMsg<MsgNil, PoolType::MsgNil> {
 public:
  static MsgNil* Get(MsgID id) { return TakeWith(id); }
  void Reset() override { ClearID(); }
};

class MsgInt final : public PooledMsg<MsgInt, PoolType::MsgInt> {
 public:
  int32_t Value = 0;
  static MsgInt* Get(MsgID id, int32_t value);
  void Reset() override;
};

class MsgInt2 final : public PooledMsg<MsgInt2, PoolType::MsgInt2> {
 public:
  int32_t Value1 = 0, Value2 = 0;
  static MsgInt2* Get(MsgID id, int32_t value1, int32_t value2);
  void Reset() override;
};

// Two numbers and a function for the handler to call; the kind itself never calls it.
class MsgInt2Cb final : public PooledMsg<MsgInt2Cb, PoolType::MsgInt2Cb> {
 public:
  int32_t Value1 = 0, Value2 = 0;
  // May be empty, and calling an empty std::function throws, so a handler has to test it first.
  Callback Cb;
  static MsgInt2Cb* Get(MsgID id, int32_t value1, int32_t value2, Callback cb);
  void Reset() override;
};

class MsgInt3 final : public PooledMsg<MsgInt3, PoolType::MsgInt3> {
 public:
  int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  static MsgInt3* Get(MsgID id, int32_t value1, int32_t value2, int32_t value3);
  void Reset() override;
};

class MsgInt4 final : public PooledMsg<MsgInt4, PoolType::MsgInt4> {
 public:
  int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;
  static MsgInt4* Get(MsgID id, int32_t value1, int32_t value2, int32_t value3, int32_t value4);
  void Reset() override;
};

// Has no Msg::Send overload taking a bare number: build it with Get and pass the pointer to
// Msg::Send.
class MsgLong final : public PooledMsg<MsgLong, PoolType::MsgLong> {
 public:
  int64_t Value = 0;
  static MsgLong* Get(MsgID id, int64_t value);
  void Reset() override;
};

// Owns a copy of the text, so handlers may read it whatever the sender does with its own string,
// but a view of Value is good only until the dispatch ends.
class MsgString final : public PooledMsg<MsgString, PoolType::MsgString> {
 public:
  std::string Value;
  static MsgString* Get(MsgID id, std::string_view value);
  void Reset() override;
};

class MsgString2 final : public PooledMsg<MsgString2, PoolType::MsgString2> {
 public:
  std::string Value1, Value2;
  static MsgString2* Get(MsgID id, std::string_view value1, std::string_view value2);
  void Reset() override;
};

// Not reachable through a typed Msg::Send overload either; the sender calls Get itself.
class MsgIntVec2 final : public PooledMsg<MsgIntVec2, PoolType::MsgIntVec2> {
 public:
  int32_t Value1 = 0;
  Vector2 Vec2;
  static MsgIntVec2* Get(MsgID id, int32_t value1, Vector2 vec2);
  void Reset() override;
};

class MsgVec final : public PooledMsg<MsgVec, PoolType::MsgVec> {
 public:
  Vector2 Vec;
  static MsgVec* Get(MsgID id, Vector2 vec);
  void Reset() override;
};

class MsgInt2Vec2 final : public PooledMsg<MsgInt2Vec2, PoolType::MsgInt2Vec2> {
 public:
  int32_t Value1 = 0, Value2 = 0;
  Vector2 Vec2;
  static MsgInt2Vec2* Get(MsgID id, int32_t value1, int32_t value2, Vector2 vec2);
  void Reset() override;
};

// Holds the number by value, so Get assigns from the sender's object and a handler reads the
// payload's own member.
class MsgBigData final : public PooledMsg<MsgBigData, PoolType::MsgBigData> {
 public:
  BigData Value;
  static MsgBigData* Get(MsgID id, const BigData& value);
  void Reset() override;
};

// The task record lives in the task manager for the whole run; the payload only points at it.
class MsgTaskData final : public PooledMsg<MsgTaskData, PoolType::MsgTaskData> {
 public:
  TaskData* Value = nullptr;
  static MsgTaskData* Get(MsgID id, TaskData* value);
  void Reset() override;
};

class MsgCallBackBool final : public PooledMsg<MsgCallBackBool, PoolType::MsgCallBackBool> {
 public:
  // Receives the outcome as a bool. Msg::AskAd sends an empty one when it found no handler, so
  // test it before the call.
  CallbackBool Cb;
  static MsgCallBackBool* Get(MsgID id, CallbackBool cb);
  void Reset() override;
};

// The same callback as MsgCallBackBool with a text beside it; a handler must cast to the right one
// of the two, as they are unrelated classes.
class MsgCallBackBoolStr final : public PooledMsg<MsgCallBackBoolStr, PoolType::MsgCallBackBoolStr> {
 public:
  CallbackBool Cb;
  std::string Desc;
  static MsgCallBackBoolStr* Get(MsgID id, CallbackBool cb, std::string_view desc);
  void Reset() override;
};

// Two points, an image, a scale and a text for one request, with a callback; Msg::PlayLoopBeizer
// sends this kind.
class MsgCbVec2Img final : public PooledMsg<MsgCbVec2Img, PoolType::MsgCbVec2Img> {
 public:
  Callback Cb;
  Vector2 Vec2Start, Vec2End;
  // Not owned, and null whenever the payload is idle.
  toolkit::Image* Img = nullptr;
  float Scale = 0;
  std::string URL;
  static MsgCbVec2Img* Get(MsgID id, Vector2 start, Vector2 end, Callback cb, toolkit::Image* img, float scale,
                           std::string_view url);
  void Reset() override;
};

// The two points and the callback of MsgCbVec2Img without the image part.
class MsgCbVec2 final : public PooledMsg<MsgCbVec2, PoolType::MsgCbVec2> {
 public:
  Callback Cb;
  Vector2 Vec2Start, Vec2End;
  static MsgCbVec2* Get(MsgID id, Vector2 start, Vector2 end, Callback cb);
  void Reset() override;
};

class MsgVec2B final : public PooledMsg<MsgVec2B, PoolType::MsgVec2B> {
 public:
  bool B = false;
  Vector2 Vec2;
  static MsgVec2B* Get(MsgID id, bool b, Vector2 vec2);
  void Reset() override;
};

class Msg1010GroupUI final : public PooledMsg<Msg1010GroupUI, PoolType::Msg1010GroupUI> {
 public:
  // Not owned; the sender keeps the object alive during the dispatch.
  ElsGroupUI* GroupUI = nullptr;
  static Msg1010GroupUI* Get(MsgID id, ElsGroupUI* groupUI);
  void Reset() override;
};

// A task type with a 32-bit amount. IsAdd travels beside the amount and its effect is left to the
// handler.
class MsgTaskType final : public PooledMsg<MsgTaskType, PoolType::MsgTaskType> {
 public:
  TaskType Value = TaskType::Daily_Login;
  int32_t Value2 = 0;
  bool IsAdd = false;
  static MsgTaskType* Get(MsgID id, TaskType value, int32_t value2, bool isAdd);
  void Reset() override;
};

class MsgTaskTypeBig final : public PooledMsg<MsgTaskTypeBig, PoolType::MsgTaskTypeBig> {
 public:
  TaskType Value = TaskType::Daily_Login;
  BigData Value2;
  static MsgTaskTypeBig* Get(MsgID id, TaskType value, const BigData& value2);
  void Reset() override;
};

class MsgStringLong final : public PooledMsg<MsgStringLong, PoolType::MsgStringLong> {
 public:
  std::string ValueStr;
  int64_t ValueLong = 0;
  static MsgStringLong* Get(MsgID id, std::string_view valueStr, int64_t valueLong);
  void Reset() override;
};

// Two numbers, a point and a component pointer, sent by calling Get directly, since Msg has no
// overload with this argument list.
class MsgGuide final : public PooledMsg<MsgGuide, PoolType::MsgGuide> {
 public:
  int32_t Value1 = 0, Value2 = 0;
  Vector2 Target;
  toolkit::Component* UI = nullptr;
  static MsgGuide* Get(MsgID id, int32_t value1, int32_t value2, Vector2 target, toolkit::Component* ui);
  void Reset() override;
};

// The text is copied and the callback is moved in, so the sender may drop its own string right
// after the send.
class MsgStringCb final : public PooledMsg<MsgStringCb, PoolType::MsgStringCb> {
 public:
  std::string Value1;
  int32_t Value2 = 0;
  Callback Cb;
  static MsgStringCb* Get(MsgID id, std::string_view value1, int32_t value2, Callback cb);
  void Reset() override;
};
