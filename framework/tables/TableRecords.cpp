#include "framework/tables/TableRecords.h"

#include "platform/engine/Log.h"

const TableSchema& BottleColor::Schema() {
  static const TableSchema s =
      MakeSchema<BottleColor>("BottleColor", {Field("ID", &BottleColor::ID), Field("Value", &BottleColor::Value)});
  return s;
}

engine::Color BottleColor::GetColor() {
  if (!LoadColor) {
    LoadColor = true;
    if (ID == 0) {
      Color = engine::Color::Clear();
      ColorValid = true;
    } else if (auto c = engine::ParseHtmlColor(Value)) {
      Color = *c;
      ColorValid = true;
    } else {
      engine::log::Warn("Color table: ID {} has the colour text \"{}\", which is not a colour", ID, Value);
      Color = engine::Color::Clear();
      ColorValid = false;
    }
  }
  return Color;
}

bool BottleColor::IsValidColor() {
  GetColor();
  return ColorValid;
}

const TableSchema& BoxColor::Schema() {
  static const TableSchema s = MakeSchema<BoxColor>("BoxColor", {Field("_ID", &BoxColor::ID), Field("_Value", &BoxColor::Value)});
  return s;
}

const TableSchema& BoxNum::Schema() {
  static const TableSchema s = MakeSchema<BoxNum>("BoxNum", {Field("_ID", &BoxNum::ID), Field("_Data", &BoxNum::Data)});
  return s;
}

const TableSchema& Exp::Schema() {
  static const TableSchema s = MakeSchema<::Exp>("Exp", {Field("_ID", &Exp::ID), Field("_Exp", &Exp::Exp)});
  return s;
}

const TableSchema& Levels::Schema() {
  static const TableSchema s = MakeSchema<Levels>(
      "Levels", {Field("ID", &Levels::ID), Field("Count", &Levels::Count), Field("Desc", &Levels::Desc),
                 Field("Column", &Levels::Column)});
  return s;
}

const TableSchema& Sound::Schema() {
  static const TableSchema s =
      MakeSchema<Sound>("Sound", {Field("ID", &Sound::ID), Field("Name", &Sound::Name), Field("URL", &Sound::URL)});
  return s;
}

const TableSchema& Task::Schema() {
  static const TableSchema s = MakeSchema<Task>(
      "Task", {Field("ID", &Task::ID), Field("Name", &Task::Name), Field("Desc", &Task::Desc),
               Field("bType", &Task::bType), Field("StarNum", &Task::StarNum), Field("IsDaily", &Task::IsDaily),
               Field("Reward", &Task::Reward), Field("IntParams", &Task::IntParams),
               Field("StrParams", &Task::StrParams), Field("UICoexist", &Task::UICoexist), Field("lv", &Task::lv),
               Field("achievement", &Task::achievement)});
  return s;
}
