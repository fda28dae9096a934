// A fresh world per test: a headless player with an in-memory store, the real
// spine (clock, store, message centre, table loader, MgrCtrl) built through
// MainScript, and every singleton dropped again at the end.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "framework/app/AppComposition.h"
#include "framework/app/MainScript.h"
#include "framework/app/TimeMgr.h"
#include "framework/bus/MessageCenter.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "platform/headless/HeadlessPlayer.h"

struct TestWorldOptions {
  // Resources folder; empty means the project's resources.
  std::filesystem::path resources;
  // Store file; empty means in memory.
  std::filesystem::path prefsFile;
  std::string systemLanguage = "English";
  // Pins the device clock (Unix ms) when set.
  std::optional<int64_t> clockMs;
  AppComposition composition;
};

class TestWorld {
 public:
  explicit TestWorld(TestWorldOptions options = {});
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  engine::HeadlessPlayer& Player() { return *player_; }
  MessageCenter& Bus() { return *MessageCenter::Inst; }
  PlayerPrefsMgr& Store() { return *PlayerPrefsMgr::Current(); }
  TimeMgr& Clock() { return *TimeMgr::Instance; }
  MainScript& Main() { return *MainScript::iinst; }
  engine::IPrefsBackend& Backend() { return *player_->Prefs(); }

  // Runs whole frames of exactly 1000/60 ms.
  void Frames(int n = 1);

  static std::filesystem::path ProjectResources();

 private:
  std::unique_ptr<engine::HeadlessPlayer> player_;
};

// A temporary folder removed at the end of the test.
// The whole content of a file, byte for byte; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Writes a file below the folder, creating its parents.
  std::filesystem::path Write(const std::string& relative, std::string_view content) const;

 private:
  std::filesystem::path path_;
};
