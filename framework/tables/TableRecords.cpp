/*
 * Each record class ties the column names of its table to the members they fill, in a schema built
 * on first use and shared afterwards. Two records also interpret their raw text on demand: a
 * colour text becomes a Color, and a level's Desc becomes a list of bottles. Both raise their load
 * flag before they start, so a bad row is decoded and logged once and later calls answer from the
 * cache. Changing the raw members after that first read no longer alters the result.
 */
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
    // ID 0 is transparent whatever its Value says; the text is not looked at.
    if (ID == 0) {
      Color = engine::Color::Clear();
      ColorValid = true;
    } else if (auto c = engine::ParseHtmlColor(Value)) {
      Color = *c;
      ColorValid = true;
    } else {
      engine::log::Warn("Color table: ID {} has the colour text \"{}\", which is not a colour", ID, Value);
      Color = engine::Color::Clear();
      // Transparent is also the proper answer for ID 0, so this flag alone tells a bad text from a
      // real transparent colour.
      ColorValid = false;
    }
  }
  return Color;
}

bool BottleColor::IsValidColor() {
  // Called for its side effect: ColorValid means nothing until the text has been parsed.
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
  // Inside the class, plain Exp finds the data member of that name, so the template argument has
  // to be written ::Exp.
  static const TableSchema s = MakeSchema<::Exp>("Exp", {Field("_ID", &Exp::ID), Field("_Exp", &Exp::Exp)});
  return s;
}

const TableSchema& Levels::Schema() {
  static const TableSchema s = MakeSchema<Levels>(
      "Levels", {Field("ID", &Levels::ID), Field("Count", &Levels::Count), Field("Desc", &Levels::Desc),
                 Field("Column", &Levels::Column), Field("Par", &Levels::Par)});
  return s;
}

namespace {

// Splits `Desc` into bottles; the reason it is not a layout, or empty when it is one.
std::string DecodeLayout(std::string_view desc, std::vector<WaterData>& out) {
  // "1,2|3" gives the bottles {1, 2} and {3}. An empty text, or one ending in '|', still yields an
  // empty last piece, whose empty cell is no number, so it is a fault.
  size_t start = 0;
  while (true) {
    size_t bar = desc.find('|', start);
    std::string_view piece = desc.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    WaterData bottle;
    size_t from = 0;
    while (true) {
      size_t comma = piece.find(',', from);
      std::string_view cell = piece.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
      int32_t value = 0;
      if (!table_cell::ToInt32(cell, value)) {
        // out.size() is the zero-based index of the bottle being read, as it is only added once
        // its whole piece has passed.
        return engine::log::Text("bottle {} has the value \"{}\", which is not a number", out.size(), cell);
      }
      // The colour arithmetic only maps non-negative values onto colours 1 to 17.
      if (value < 0) return engine::log::Text("bottle {} has the negative value {}", out.size(), value);
      bottle.Data.push_back(value);
      if (comma == std::string_view::npos) break;
      from = comma + 1;
    }
    if (static_cast<int32_t>(bottle.Data.size()) > Levels::kSlots) {
      return engine::log::Text("bottle {} has {} values, a bottle holds {}", out.size(), bottle.Data.size(), Levels::kSlots);
    }
    out.push_back(std::move(bottle));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return {};
}

}  // namespace

const std::vector<WaterData>& Levels::GetWater() {
  if (LoadWater) return WaterData;
  LoadWater = true;
  WaterData.clear();
  std::string fault;
  if (Count < 1 || Count > kMaxCount) {
    fault = engine::log::Text("Count {} is outside 1..{}", Count, kMaxCount);
  } else if (Column < 1 || Column > kMaxCount) {
    fault = engine::log::Text("Column {} is outside 1..{}", Column, kMaxCount);
  } else {
    fault = DecodeLayout(Desc, WaterData);
    // Fewer pieces than Count are accepted: with Count 5, three pieces pass and six are a fault.
    if (fault.empty() && static_cast<int32_t>(WaterData.size()) > Count) {
      fault = engine::log::Text("{} bottles are described but Count is {}", WaterData.size(), Count);
    }
  }
  if (!fault.empty()) {
    // DecodeLayout leaves the bottles it read before the fault; dropping them keeps "empty" equal
    // to "damaged", which IsValidWater relies on.
    WaterData.clear();
    engine::log::Error("levels/lvdata: level {} is not a playable layout: {} (Desc \"{}\")", ID, fault, Desc);
  }
  return WaterData;
}

// A playable layout decodes to at least one bottle, and a damaged one to none.
bool Levels::IsValidWater() { return !GetWater().empty(); }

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
