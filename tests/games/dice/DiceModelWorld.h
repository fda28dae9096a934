// A fresh Dice Master model per test: an in-memory store, a hand-set clock, an empty desk
// and the game data of a new game; boards are written as five rows of five cells.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "framework/store/PlayerPrefsMgr.h"
#include "games/dice/model/DiceCheck.h"
#include "games/dice/model/DiceDataMgr.h"
#include "games/dice/model/FactoryMgr.h"
#include "games/dice/model/GameCenter.h"
#include "games/dice/model/GlobalData.h"
#include "games/dice/model/StaticTool.h"
#include "tests/support/TestWorld.h"

struct DiceModelWorld {
  DiceModelWorld() {
    Dice::DiceDataMgr::Clock = [this] { return now; };
    Reset();
    // Past the first game's tutorial unless a test asks for it.
    PlayerPrefsMgr::SetInt(Dice::StaticTool::kGuideAKey, 1);
  }
  ~DiceModelWorld() {
    Reset();
    Dice::DiceDataMgr::Clock = nullptr;
  }
  static void Reset() {
    Dice::FactoryMgr::SetNull();
    Dice::GameCenter::ForgetAll();
  }

  // Rows Y = 0 ... 4, five cells each separated by spaces: "." empty, 1-7 a die, B a bomb,
  // R a row rocket, C a column rocket. Each die is placed one clock tick after the last, in
  // reading order, so a later one in the text is the more recent.
  void Board(const std::array<const char*, 5>& rows) {
    Dice::DiceDataMgr::Clear();
    ForEachDie(rows, [this](int32_t key, int32_t v) {
      now += 1;
      Dice::DiceDataMgr::Place(key, v, 0);
    });
  }
  // Calls f(key, value) for each die of the rows, in reading order.
  template <typename F>
  static void ForEachDie(const std::array<const char*, 5>& rows, F&& f) {
    for (int y = 0; y < 5; ++y) {
      std::istringstream in(rows[static_cast<size_t>(y)]);
      std::string cell;
      for (int x = 0; x < 5 && in >> cell; ++x) {
        int v = cell == "." ? 0 : cell == "B" ? Dice::kBomb : cell == "R" ? Dice::kRowRocket : cell == "C" ? Dice::kColumnRocket : std::stoi(cell);
        if (v != 0) f(Dice::Key(x, y), v);
      }
    }
  }
  // The desk in the same notation.
  static std::string Text() {
    std::string out;
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 5; ++x) {
        const Dice::Die* d = Dice::DiceDataMgr::Datas.Find(Dice::Key(x, y));
        out += !d ? "." : d->ID == Dice::kBomb ? "B" : d->ID == Dice::kRowRocket ? "R" : d->ID == Dice::kColumnRocket ? "C" : std::to_string(d->ID);
        out += x < 4 ? " " : (y < 4 ? "\n" : "");
      }
    }
    return out;
  }
  static std::string Rows(const std::array<const char*, 5>& rows) {
    std::string out;
    for (int y = 0; y < 5; ++y) out += std::string(rows[static_cast<size_t>(y)]) + (y < 4 ? "\n" : "");
    return out;
  }
  static int Value(int key) {
    const Dice::Die* d = Dice::DiceDataMgr::Datas.Find(key);
    return d ? d->ID : 0;
  }
  // Runs a whole chain as the controller does, without its pauses: one merge per round.
  std::vector<Dice::MergeResult> Chain() {
    std::vector<Dice::MergeResult> merges;
    bool once = false;
    while (Dice::GameCenter::FindMerge(once)) {
      merges.push_back(Dice::GameCenter::Merge());
      sounds.push_back(Dice::GameCenter::ChainSound());
      once = true;
      now += 1;
    }
    return merges;
  }

  TestWorld world;
  double now = 100;
  std::vector<std::string> sounds;
};
