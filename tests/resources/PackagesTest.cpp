// Every UI package under resources/ parses, every picture and component it names
// resolves, and every child, controller and transition the code looks up exists.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <string>

#include "platform/headless/HeadlessPlayer.h"
#include "platform/toolkit/Geometry.h"
#include "platform/toolkit/NullRasterizer.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// What the code of each window requires of its component: children by path
// (with the kind it must have), controllers ("name", or "path:name" for a controller
// of a child) and transitions.
struct Required {
  // Names both the folder under "UI/" that is loaded and the package the component is created
  // from, so the two have to be spelled the same. "WaterSort" is loaded as "UI/WaterSort".
  const char* package;
  // A row with nothing but package and component is still a check: the component has to exist and
  // be creatable, as with "Arrow".
  const char* component;
  // The paths are borrowed pointers, not copies. Whatever they point to has to live as long as the
  // table, so they are either literals or strings kept in a static container. The kind is compared
  // for equality, so a Button listed as a Component fails.
  std::vector<std::pair<const char*, toolkit::Kind>> children;
  // Borrowed pointers too. The text is split at the first colon, and the part before it may itself
  // be a path with slashes: "_DiceA/_Up:status" asks the child "_DiceA/_Up" for its controller
  // "status".
  std::vector<const char*> controllers;
  // These are looked up on the component itself and have no "path:name" form. An animation that
  // belongs to a nested component therefore needs a row for that component, as "TipsLabel" and
  // "AddBtnIcon" have.
  std::vector<const char*> transitions;
};

using K = toolkit::Kind;

// The bottom panel of a dialog: its title, close button and blank area.
std::vector<std::pair<const char*, toolkit::Kind>> Dialog(std::vector<std::pair<const char*, toolkit::Kind>> more,
                                                          bool titled = true) {
  // The panel comes before its own children. The check walks the list in order and stops at the
  // first missing name, so a window without the panel is reported as lacking "_BtmPanel" rather
  // than its close button.
  std::vector<std::pair<const char*, toolkit::Kind>> c = {
      {"_BtmPanel", K::Component}, {"_BtmPanel/_CloseBtn", K::Button}, {"_BtmPanel/_Blank", K::Graph}};
  // Windows whose panel carries no title pass false, as "GoodWnd" and "DropOverWnd" do; the rest
  // of the list stays the same for them.
  if (titled) c.emplace_back("_BtmPanel/title", K::Text);
  // The window's own names follow the shared ones, so a broken panel is reported before anything
  // that is special to the window.
  c.insert(c.end(), more.begin(), more.end());
  return c;
}

// The four names a window built on Dialog() normally has. A window with another set spells out its
// own list instead: "LaunchGreatWnd" asks for "showbox", "up_in" and "down_out", and
// "DiceGameTools" adds "fade" to these four.
const std::vector<const char*> kDialogTransitions = {"up_in", "left_in", "down_out", "right_out"};

// Builds the list for both pause windows, which differ in one button: "_RestartBtn" for "PauseWnd"
// and "_ThemeBtn" for "WaterPauseWnd". The pointer passed in ends up in the table, so it has to be
// a literal or something that lives as long.
std::vector<std::pair<const char*, toolkit::Kind>> PauseButtons(const char* gameButton) {
  // Goes through Dialog() with its default, so both pause windows also need the panel, the close
  // button, the blank area and the title.
  return Dialog({{"_ContinueBtn", K::Button},
                 {"_ContinueBtn/bgimg", K::Image},
                 {gameButton, K::Button},
                 {"_HomeBtn", K::Button},
                 {"_SoundBtn", K::Button},
                 {"_MusicBtn", K::Button},
                 {"_PhbBtn", K::Button},
                 {"_ShareBtn", K::Button}});
}

// The seven days of the sign-in window ("item0" to "item6"), each with its labels and icon.
std::vector<std::pair<const char*, toolkit::Kind>> SignDays() {
  // The names are put together at run time, but the table keeps bare char pointers. Static storage
  // keeps the characters alive until the program ends; with a local container the table would hold
  // dangling pointers. The list is filled once, before any pointer is taken, and must not be
  // changed afterwards.
  static const std::deque<std::string> paths = [] {
    std::deque<std::string> p;
    // Seven days with four parts each make 28 paths, with a day's parts side by side. Part p of
    // day d is at index d * 4 + p, so "item3/icon" is at 3 * 4 + 3 = 15.
    for (int day = 0; day < 7; ++day) {
      std::string item = "item" + std::to_string(day);
      // The order of the parts has to match kKinds below, because the kind is picked by position
      // and not by name.
      for (const char* part : {"", "/_DayLabel", "/_ItemNumLabel", "/icon"}) p.push_back(item + part);
    }
    return p;
  }();
  // One kind for each part, in the order in which the parts are appended above. A new part needs
  // an entry here and a new divisor in the loop below.
  static const K kKinds[] = {K::Component, K::Text, K::Text, K::Image};
  std::vector<std::pair<const char*, toolkit::Kind>> c;
  // The remainder finds the part again: index 15, "item3/icon", gives 15 % 4 = 3, an Image, and
  // index 13, "item3/_DayLabel", gives 1, a Text.
  for (size_t i = 0; i < paths.size(); ++i) c.emplace_back(paths[i].c_str(), kKinds[i % 4]);
  return c;
}

// Dice Master's desk: the 25 cells "n0" ... "n24" with their controllers, and the wheels.
std::vector<std::pair<const char*, toolkit::Kind>> DiceMainChildren(std::vector<const char*>& controllers) {
  // Static for the same reason as in SignDays(): the returned list points into these strings. The
  // cells take indices 0 to 24 and the lists 25 to 34, and the choice of kind further down depends
  // on that split.
  static const std::deque<std::string> paths = [] {
    std::deque<std::string> p;
    for (int i = 0; i < 25; ++i) p.push_back("_Desk/n" + std::to_string(i));
    // The lists are numbered from 1 to 10, unlike the cells, which start at 0.
    for (int i = 1; i <= 10; ++i) p.push_back("_Score/_List" + std::to_string(i));
    return p;
  }();
  // Kept apart from the paths because these strings go out through the controllers parameter,
  // whose pointers need the same lifetime. Two entries for each of the 25 cells make 50.
  static const std::deque<std::string> ctrls = [] {
    std::deque<std::string> c;
    for (int i = 0; i < 25; ++i) {
      // Uses the "path:name" form, so the controller is looked up on the cell and not on the
      // window: "_Desk/n7:status" asks the child "_Desk/n7" for "status".
      c.push_back("_Desk/n" + std::to_string(i) + ":status");
      c.push_back("_Desk/n" + std::to_string(i) + ":guide");
    }
    return c;
  }();
  // The fixed part of the desk. Parents stand before their children here as well, so that a
  // missing "_Rotate" is reported by its own name and not through the first path below it.
  std::vector<std::pair<const char*, toolkit::Kind>> c = {
      {"_Pause", toolkit::Kind::Button},        {"_Best", toolkit::Kind::Button},
      {"_Score", toolkit::Kind::Component},     {"_Score/bg", toolkit::Kind::Graph},
      {"_Score/shadow", toolkit::Kind::Graph},  {"_Collect", toolkit::Kind::Component},
      {"_Collect/_SuperDice", toolkit::Kind::Component}, {"_Collect/mask", toolkit::Kind::Graph},
      {"_Collect/_Bg", toolkit::Kind::Component}, {"_Collect/title", toolkit::Kind::Text},
      {"_Collect/_Blank1", toolkit::Kind::Graph}, {"_Collect/_Blank2", toolkit::Kind::Graph},
      {"_Super", toolkit::Kind::Button},        {"_ShuaXin", toolkit::Kind::Button},
      {"_Desk", toolkit::Kind::Component},      {"_Desk/_Blank", toolkit::Kind::Component},
      {"_Rotate", toolkit::Kind::Component},    {"_Rotate/_Zero", toolkit::Kind::Component},
      {"_Rotate/_Point", toolkit::Kind::Graph}, {"_Rotate/_SingleA", toolkit::Kind::Component},
      {"_Rotate/_SingleB", toolkit::Kind::Component}, {"_Rotate/_UIDouble", toolkit::Kind::Component},
      {"_Rotate/_UIDouble/_UIDouble", toolkit::Kind::Button},
      {"_Rotate/_UIDouble/_UIDouble/_DiceA", toolkit::Kind::Component},
      {"_Rotate/_UIDouble/_UIDouble/_DiceB", toolkit::Kind::Component},
      {"_Rotate/_Blank", toolkit::Kind::Graph}, {"_Effects", toolkit::Kind::Component}};
  // Index 24 is "_Desk/n24", a Component, and index 25 is "_Score/_List1", a List. Changing the
  // number of cells means changing this 25 together with both loops above.
  for (size_t i = 0; i < paths.size(); ++i) c.emplace_back(paths[i].c_str(), i < 25 ? toolkit::Kind::Component : toolkit::Kind::List);
  // The assignment replaces whatever the caller's vector held. "guide" belongs to the window
  // itself, while the second entry belongs to a nested child; the 50 cell controllers are added
  // behind them, which makes 52.
  controllers = {"guide", "_Collect/_Bg:status"};
  for (const auto& k : ctrls) controllers.push_back(k.c_str());
  return c;
}

// Hands out a reference to one shared table that lives until the program ends, so callers can loop
// over it without copying the rows.
const std::vector<Required>& RequiredNames() {
  // Built on the first call and reused after that. Since the first call comes from a running test,
  // the file-level kDialogTransitions is already set up when the rows copy it.
  static const std::vector<Required> table = [] {
    // Lists that need more than one expression are prepared as locals first, so that the rows
    // below can simply name them.
    auto sign = Dialog({{"_CoinBtn", K::Button},
                        {"_CoinBtn/icon", K::Image},
                        {"_Desclab", K::Text},
                        {"_ClaimBtn", K::Button},
                        {"_LookAdsBtn", K::Button}});
    // Adds the 28 day entries to the 9 names already there, 4 from the titled panel and 5 of the
    // window's own, so "SignWnd" is checked for 37 children.
    for (const auto& day : SignDays()) sign.push_back(day);
    auto pause = PauseButtons("_RestartBtn");
    // The water game's windows.
    std::vector<std::pair<const char*, toolkit::Kind>> coin = {{"_CoinBtn", K::Button}, {"_CoinBtn/icon", K::Image}};
    // Joins two child lists inside a row. The first is taken by value, so it can be extended and
    // returned while the second, often the shared coin list, stays unchanged for the next row. The
    // result can also be handed to Dialog(), which puts the panel's names in front.
    auto with = [](std::vector<std::pair<const char*, toolkit::Kind>> a,
                   const std::vector<std::pair<const char*, toolkit::Kind>>& b) {
      a.insert(a.end(), b.begin(), b.end());
      return a;
    };
    // One list for all six bottle styles, because the code that uses them does not tell them apart
    // by name. The picture test below measures the same points, so a child renamed in a single
    // style fails here with its path.
    const std::vector<std::pair<const char*, toolkit::Kind>> bottle = {{"root", K::Component},
                                                                        {"_Top", K::Component},
                                                                        {"_BottomPoint", K::Component},
                                                                        {"_EndPoint1", K::Component},
                                                                        {"_EndPoint2", K::Component}};
    auto waterPause = PauseButtons("_ThemeBtn");
    // Filled by the call on the next line and copied into the "DiceMain" row. The call has to come
    // before the table is written out, or that row would ask for no controllers.
    std::vector<const char*> diceMainControllers;
    auto diceMain = DiceMainChildren(diceMainControllers);
    // Each row follows the field order of Required: package, component, children, controllers,
    // transitions. An empty list means that nothing of that sort is checked. When window code
    // starts to look up a new name, it belongs in that window's row, since the test knows only
    // what is listed here.
    std::vector<Required> t = {
        {"UtilsPkg", "_Occlude", {}, {}, {}},
        // The shared effects: the flying icon, the floating text, the finger hint and its ring.
        {"UtilsPkg", "iconfly_Nolight", {{"icon", toolkit::Kind::Loader}}, {}, {}},
        {"UtilsPkg",
         "HitTxt",
         {{"title1", toolkit::Kind::Text},
          {"title2", toolkit::Kind::Text},
          {"title3", toolkit::Kind::Text},
          {"title4", toolkit::Kind::Text}},
         {},
         {}},
        {"UtilsPkg", "Guide", {}, {}, {"play1", "play2", "play3"}},
        {"UtilsPkg", "fasan", {}, {}, {"show"}},
        {"WaterSort", "TestWnd", {{"title", K::Text}}, {}, {}},
        {"SplashWnd", "SplashWnd", {}, {}, {"show"}},
        {"WaterSort",
         "MainWnd",
         {{"_CoinBtn", K::Button},
          {"_CoinBtn/icon", K::Image},
          {"_MoreGameBtn", K::Button},
          {"list", K::List},
          {"shopBtn", K::Button},
          {"taskBtn", K::Button},
          {"settingBtn", K::Button},
          {"_EmailBtn", K::Button},
          {"_LookAdsBtn", K::Button},
          {"_LookAdsBtn/root/tip/title", K::Text},
          {"_ExpBar", K::ProgressBar},
          {"_ExpBar/lv", K::Text},
          {"_ChengjiuBtn", K::Button}},
         {"taskBtn:redstatus", "_LookAdsBtn:_Model"},
         {"up_in", "down_out"}},
        // The main window's list item: a game panel, or the sister-app panel.
        {"WaterSort",
         "GamePanel",
         {{"title", K::Text}, {"_ScoreLab", K::Text}},
         {"model", "lastplay", "redstatus"},
         {}},
        {"WaterSort",
         "ExitWnd",
         Dialog({{"descLabel", K::Text}, {"OKBtn", K::Button}, {"NOBtn", K::Button}}),
         {},
         kDialogTransitions},
        {"WaterSort",
         "StopWnd",
         {{"_Blank", K::Graph}, {"_CloseBtn", K::Button}, {"_BtmPanel", K::Component}, {"_BtmPanel/title", K::Text}},
         {},
         {"up_in", "down_out"}},
        {"WaterSort", "PauseWnd", pause, {}, kDialogTransitions},
        {"WaterSort", "WaterPauseWnd", waterPause, {}, kDialogTransitions},
        {"WaterSort",
         "SettingWnd",
         Dialog({{"_PrivacyBtn", K::Button},
                 {"_VibBtn", K::Button},
                 {"_ContactUs", K::Button},
                 {"_SoundBtn", K::Button},
                 {"_LanguageBtn", K::Button},
                 {"_LanguageBtn/desc", K::Text},
                 {"_ExitBtn", K::Button}}),
         {},
         kDialogTransitions},
        {"WaterSort", "LanguageWnd", Dialog({{"_List", K::List}}), {}, kDialogTransitions},
        {"WaterSort", "LanguageItem", {{"title", K::Text}}, {"button"}, {}},
        {"WaterSort",
         "SignWnd",
         sign,
         {"_DayNum", "item0:_SelectItem", "item1:_SelectItem", "item2:_SelectItem", "item3:_SelectItem",
          "item4:_SelectItem", "item5:_SelectItem", "item6:_SelectItem"},
         kDialogTransitions},
        {"WaterSort",
         "GoodWnd",
         Dialog({{"_GoodBtn", K::Button}, {"_GoodBtn/bgimg", K::Image}, {"_DescLab", K::Text}}, false),
         {},
         kDialogTransitions},
        {"WaterSort",
         "ShareFriendWnd",
         Dialog({{"_DescLab2", K::Text}, {"_ShareBtn", K::Button}, {"_ShareBtn/bgimg", K::Image}}),
         {},
         kDialogTransitions},
        // The playfield's pictures: six bottle styles, the liquid layer and the guide arrows.
        {"WaterSort", "试管_0", bottle, {"_Model"}, {}},
        {"WaterSort", "试管_1", bottle, {"_Model"}, {}},
        {"WaterSort", "试管_2", bottle, {"_Model"}, {}},
        {"WaterSort", "试管_3", bottle, {"_Model"}, {}},
        {"WaterSort", "试管_4", bottle, {"_Model"}, {}},
        {"WaterSort", "试管_5", bottle, {"_Model"}, {}},
        {"WaterSort", "Water", {{"img", K::Image}, {"imging", K::MovieClip}}, {"Pull"}, {}},
        {"WaterSort", "Arrow", {}, {}, {}},
        {"WaterSort", "引导箭头", {}, {}, {}},
        {"WaterSort",
         "GameWnd",
         {{"_BgIcon", K::Loader},
          {"root", K::Component},
          {"center", K::Graph},
          {"_TipsLabel", K::Component},
          {"_TipsLabel/title", K::RichText},
          {"_TipsLabel/bgimg", K::Image},
          {"title", K::Text},
          {"_Rank", K::Text},
          {"_PauseBtn", K::Button},
          {"_RefashBtn", K::Button},
          {"_BackBtn", K::Button},
          {"_BackBtn/_CoinTitle", K::Text},
          {"_AddBtn", K::Button},
          {"_AddBtn/bgimg", K::Image},
          {"_AddBtn/imgCom", K::Button},
          {"_AddBtn/_root", K::Component},
          {"_AddBtn/_root/tip", K::Text},
          {"_SkipBtn", K::Button},
          {"_LightBtn", K::Button}},
         {"_BackBtn:_Model", "_AddBtn:_Model", "_AddBtn:showtips"},
         {"ShowSkip"}},
        // The tip label's and the add button's own animations ("_TipsLabel", "_AddBtn/imgCom").
        {"WaterSort", "TipsLabel", {{"title", K::RichText}, {"bgimg", K::Image}}, {}, {"show"}},
        {"WaterSort", "AddBtnIcon", {}, {}, {"duang"}},
        // Level complete: no "_Blank" or "_CloseBtn", so that closing always goes through its two buttons.
        {"WaterSort",
         "GameOverWnd",
         with({{"_BtmPanel", K::Component},
               {"_BtmPanel/title", K::Text},
               {"_StartBtn", K::Button},
               {"_NoThinkBtn", K::Button},
               {"_Bar", K::ProgressBar},
               {"zhuanpan", K::Component},
               {"zhuanpan/_TopBtn", K::Image},
               {"_DescLabel", K::Text}},
              coin),
         {"zhuanpan:showItem"},
         kDialogTransitions},
        {"WaterSort",
         "WaterRewardWnd",
         with({{"_ClaimBtn", K::Button},
               {"_LookAdsBtn", K::Button},
               {"_Bar", K::ProgressBar},
               {"Good1", K::Image},
               {"Good2", K::Image},
               {"Good3", K::Image}},
              coin),
         {},
         {"show", "ing", "exit"}},
        {"WaterSort",
         "ShopWnd",
         Dialog(with({{"AdsBtn", K::Component},
                      {"AdsBtn/freeNumLab", K::Text},
                      {"AdsBtn/freeBtn", K::Button},
                      {"AdsBtn/_DescLab", K::Text},
                      {"_DefineList", K::List},
                      {"_ThemeList", K::List}},
                     coin)),
         {"_Tab"},
         kDialogTransitions},
        // The items of "_DefineList" and "_ThemeList"; "theme" picks the picture of item i.
        {"WaterSort",
         "ShopBottleItem",
         {{"icon", K::Loader}, {"_UseLabel", K::Text}, {"_FreeCom", K::Text}, {"_RewardCom", K::Text}},
         {"_Status", "theme"},
         {}},
        {"WaterSort",
         "ShopBgItem",
         {{"icon", K::Loader}, {"_UseLabel", K::Text}, {"_FreeCom", K::Text}, {"_RewardCom", K::Text}},
         {"_Status", "theme"},
         {}},
        {"WaterSort",
         "FreeCoinsWnd",
         Dialog(with({{"_LookAdsBtn", K::Button},
                      {"_DescLab", K::Text},
                      {"_CoinLabel", K::Text},
                      {"_FreeLab", K::Text},
                      {"imgEffect1", K::Graph},
                      {"imgEffect2", K::Graph}},
                     coin)),
         {},
         kDialogTransitions},
        {"WaterSort",
         "ShowCoinWnd",
         with({{"title", K::Text}, {"Good1", K::Image}, {"Good2", K::Image}, {"Good3", K::Image}}, coin),
         {},
         {"show"}},
        {"WaterSort",
         "SelectThemeWnd",
         Dialog(with({{"_BuyBtn", K::Button}, {"_LookAdsBtn", K::Button}, {"icon", K::Loader}}, coin)),
         {},
         kDialogTransitions},
        {"WaterSort", "ThemeWnd", Dialog({{"_TipLabel", K::Text}, {"_List", K::List}}), {}, kDialogTransitions},
        {"WaterSort",
         "ThemeBottleItem",
         {{"icon", K::Loader}, {"_Use", K::Text}, {"_InUse", K::Text}, {"_CoinLabel", K::Button}},
         {"_Model"},
         {}},
        // Tasks and achievements: the task window and its row, the toast, the overview.
        {"WaterSort",
         "TaskWnd",
         Dialog(with({{"_List", K::List},
                      {"_DailyTab", K::Button},
                      {"_DailyTab/title", K::Text},
                      {"_TotalTab", K::Button},
                      {"_TotalTab/title", K::Text},
                      {"_DailyTab/red", K::Component},
                      {"_DailyTab/red/title", K::Text},
                      {"_TotalTab/red", K::Component},
                      {"_TotalTab/red/title", K::Text}},
                     coin)),
         {"_Tab"},
         kDialogTransitions},
        {"WaterSort",
         "TaskItem",
         {{"rewardLab", K::Text},
          {"desc", K::Text},
          {"coinLab", K::Text},
          {"bar", K::ProgressBar},
          {"icon", K::Image},
          {"_ClaimBtn", K::Button},
          {"_GoToBtn", K::Button},
          {"doneLab", K::Text}},
         {"state"},
         {"Hidden"}},
        {"WaterSort",
         "TipWnd",
         {{"tips", K::Button}, {"tips/_LvLab", K::Text}, {"tips/_PreLab", K::Text}, {"tips/title", K::Text}},
         {"tips:Model", "tips:lv"},
         {"show"}},
        {"WaterSort",
         "ChengjiuWnd",
         Dialog({{"Panel", K::Component}, {"Panel/0", K::Button}, {"Panel/13", K::Button}, {"Panel/13/_LvLab", K::Text}}),
         {},
         kDialogTransitions},
        {"WaterSort",
         "ChengjiuItem",
         {{"title", K::Text}, {"icon", K::Loader}, {"_LvLab", K::Text}, {"group", K::Graph}},
         {"Model"},
         {}},
        // More games.
        {"UtilsPkg",
         "MoreGameWnd2",
         Dialog({{"_List2", K::List}, {"_DescLab", K::RichText}, {"_MoreBtn", K::Button}, {"_StartBtn", K::Button}}),
         {},
         kDialogTransitions},
        {"UtilsPkg", "MoreGameItem", {{"icon", K::Loader}, {"title", K::Text}}, {}, {}},
        // Block Merge: the block, the board window with its parts, the game's windows and the
        // end windows it shares with Block Puzzle.
        {"WaterSort",
         "Box",
         {{"icon", K::Graph}, {"color", K::Graph}, {"_CoinImg", K::Image}, {"mixColor", K::Image}, {"title", K::Text}},
         {"IsCoin", "show", "mix", "select", "BomMask"},
         {"ShowStar", "DropLight"}},
        {"WaterSort",
         "LaunchWnd",
         with({{"_PauseBtn", K::Button},
               {"_TaskBtn", K::Button},
               {"_MaxScoreLab", K::Text},
               {"_MaxGroup", K::Component},
               {"_MaxGroup/bg", K::Graph},
               {"_ScoreLab", K::Text},
               {"good", K::Component},
               {"_BoxRoot", K::Component},
               {"_BoxPanel", K::Component},
               {"_BoxTouch", K::Component},
               {"p0/color", K::Graph},
               {"p1/color", K::Graph},
               {"p2/color", K::Graph},
               {"p3/color", K::Graph},
               {"p4/color", K::Graph},
               {"_ComboNum", K::Text},
               {"_ToolsPanel", K::Component},
               {"_ToolsPanel/_toolsBtn", K::Loader},
               {"_ToolsPanel/_toolsTitle", K::Text},
               {"_ToolsPanel/_toolsDescLab", K::Text},
               {"_ToolsPanel/title", K::Text},
               {"_ToolsPanel/_toolsCloseBtn", K::Button},
               {"_BomBtn", K::Button},
               {"_BomBtn/desc", K::Text},
               {"_SwitchBtn", K::Button},
               {"_SwitchBtn/desc", K::Text},
               {"_BackBtn", K::Button},
               {"_LookAdsBtn", K::Button},
               {"guide1", K::Graph},
               {"guide2", K::Graph},
               {"guide3", K::Graph},
               {"GuideLab", K::Text},
               {"GuideLab2", K::Text},
               {"GuideLab3", K::Text},
               {"GuideLab4", K::Text}},
              coin),
         {"UseTools", "OnGuide", "_TaskBtn:redstatus", "_BomBtn:model", "_SwitchBtn:model", "_ToolsPanel:_Model"},
         {"ShowStart", "ComboEff", "OnGuilde1", "ExitGuide1", "OnGuilde3", "ExitGuide3", "ExitGuide"}},
        {"WaterSort", "BmGood", {}, {}, {"show", "show2", "show3"}},
        {"WaterSort", "BmToolsPanel", {}, {}, {"ChangeSize", "Show", "Switch"}},
        {"WaterSort", "BmToolBom", {}, {}, {"show"}},
        {"WaterSort", "BmToolSwitch", {}, {}, {"show"}},
        {"WaterSort",
         "LaunchBeginWnd",
         Dialog(with({{"_DescLab", K::Text},
                      {"0", K::Button},
                      {"0/icon", K::Image},
                      {"1", K::Button},
                      {"2", K::Button},
                      {"3", K::Button},
                      {"_StartBtn", K::Button},
                      {"_StartBtn/title1", K::Text},
                      {"_StartBtn/title2", K::Text},
                      {"_LookAdsBtn", K::Button}},
                     coin)),
         {"tab", "_StartBtn:Model"},
         kDialogTransitions},
        {"WaterSort", "Taptostart", {{"_Blank", K::Graph}, {"title", K::Text}}, {}, {"up_in", "down_out"}},
        {"WaterSort",
         "LaunchContinueWnd",
         Dialog({{"_ContinueBtn", K::Button},
                 {"_ContinueBtn/_JbLab", K::Text},
                 {"_ContinueBtn/bgimg", K::Image},
                 {"_ContinueAdsBtn", K::Button},
                 {"_ContinueAdsBtn/bgimg", K::Image},
                 {"_TimeLabel", K::Text},
                 {"bar", K::ProgressBar},
                 {"_DescLab", K::Text},
                 {"_DescLab2", K::Text}}),
         {},
         kDialogTransitions},
        {"WaterSort",
         "LaunchGreatWnd",
         Dialog({{"_Box", K::Button},
                 {"_Box/icon", K::Image},
                 {"_TargetLab", K::Text},
                 {"_LookAdsBtn", K::Button},
                 {"_LookAdsBtn/_DescLab", K::Text},
                 {"_LookAdsBtn/bgimg", K::Image},
                 {"_ResumeLab", K::Button},
                 {"_ResumeLab/_DescLab", K::Text},
                 {"_ShareBtn", K::Button}}),
         {},
         {"showbox", "up_in", "down_out"}},
        {"WaterSort",
         "LaunchDoubleNumWnd",
         Dialog({{"_Box1", K::Button},
                 {"_Box2", K::Button},
                 {"_TargetLab", K::Text},
                 {"_RewardBtn", K::Button},
                 {"_ResumeLab", K::Button},
                 {"_ShareBtn", K::Button}}),
         {},
         kDialogTransitions},
        {"WaterSort",
         "DropOverWnd",
         Dialog({{"_TitleLab", K::Text},
                 {"_ScoreLab", K::Text},
                 {"_CurScoreLab", K::Text},
                 {"icon", K::Image},
                 {"_MaxScoreLab", K::Text},
                 {"_BestLab", K::Text},
                 {"box0", K::Button},
                 {"box0/icon", K::Graph},
                 {"box0/_NumLab", K::Text},
                 {"box1", K::Button},
                 {"box2", K::Button},
                 {"_LookAdsBtn", K::Button},
                 {"_LookAdsBtn/_DescLab", K::Text},
                 {"_LookAdsBtn/bgimg", K::Image},
                 {"_StartBtn", K::Button},
                 {"_HomeBtn", K::Button},
                 {"_LogBoxBtn", K::Button},
                 {"_PhbBtn", K::Button}},
                false),
         {},
         {"show2", "up_in", "down_out"}},
        {"WaterSort",
         "LogWnd",
         Dialog({{"My/_DescLab1", K::Text},
                 {"My/_DescLab2", K::Text},
                 {"My/_ScoreLab", K::Text},
                 {"My/_BestLab", K::Text},
                 {"list", K::List}}),
         {},
         kDialogTransitions},
        {"WaterSort", "BmLogItem", {{"title", K::Text}, {"box", K::Button}, {"box/icon", K::Image}}, {}, {}},
        {"WaterSort", "NoMoveWnd", {{"_Title", K::Text}, {"panel", K::Graph}}, {}, {"show"}},
        {"WaterSort",
         "ElsBestWnd",
         {{"_DescLab", K::Text}, {"_NumLab", K::Text}, {"context/_DescLab", K::Text}, {"context/_NumLab", K::Text}},
         {"ModelCtrl", "context:ModelCtrl"},
         {"show"}},
        // Dice Master: the game window and its parts, the die, the drag agent, the effects'
        // components, the tutorial's widgets and the windows.
        {"Game", "DiceMain", diceMain, diceMainControllers, {}},
        {"Game", "UIDice", {{"icon", K::Loader}, {"_Up", K::Component}, {"_Mask", K::Component}}, {"_Up:status"},
         {"tran", "shake"}},
        {"Game", "DiceGlow", {}, {}, {"t0"}},
        {"Game", "DicePair", {{"_UIDouble", K::Button}}, {}, {"tran"}},
        {"Game", "DicePairBtn", {{"_DiceA", K::Component}, {"_DiceB", K::Component}}, {}, {"reset", "t0", "t1", "t2", "t3"}},
        {"Game", "DragDropAgent", {{"_DiceA", K::Component}, {"_DiceB", K::Component}, {"_Blank", K::Graph}}, {"type", "_DiceA/_Up:status"}, {}},
        {"Game", "DiceDigit", {{"title", K::Text}}, {}, {}},
        {"Game", "BoomEffectLight", {{"_Dice", K::Loader}}, {}, {}},
        {"Game", "_Rocket", {{"t1", K::Component}, {"t2", K::Component}}, {}, {}},
        {"Game", "RocketLeft", {{"img", K::Image}}, {}, {"tran"}},
        {"Game", "RocketRight", {{"img", K::Image}}, {}, {"tran"}},
        {"Game", "万能骰子", {}, {}, {}},
        {"Game", "_ToolBtn", {{"icon", K::Loader}}, {"status"}, {"fade", "reset"}},
        {"Game", "_GuideTips", {{"tex1", K::Text}, {"tex2", K::Text}, {"tex3", K::Text}}, {"status"}, {}},
        {"Game", "_GuideJiantou", {}, {}, {}},
        {"Game", "引导目标", {{"title", K::Text}}, {}, {}},
        {"Game", "GameStart", {{"_Desc", K::Text}, {"_Desc1", K::Text}, {"_Desc3", K::Text}}, {}, {"tran1", "tran2"}},
        {"Game", "NullStep", {{"_BtmPanel", K::Component}, {"_BtmPanel/_Blank", K::Graph}, {"_Title", K::Text}}, {},
         kDialogTransitions},
        {"Game", "Continue", Dialog({{"_LookAdsBtn", K::Button}, {"_Continue", K::Button}, {"_Number", K::Text}}), {},
         kDialogTransitions},
        // The result: no "_Blank" or "_CloseBtn", so that a stray tap does not skip it.
        {"Game", "DiceResultWnd",
         {{"_BtmPanel", K::Component}, {"_BtmPanel/title", K::Text}, {"_ScoreHead", K::Text}, {"_Score", K::ProgressBar},
          {"_History", K::Text}, {"_Replay", K::Button}, {"_HomeBtn", K::Button}},
         {}, kDialogTransitions},
        {"Game", "HightScoreWnd",
         {{"_Blank", K::Graph}, {"_Panel", K::Component}, {"_Panel/_Score", K::Text}, {"_Panel/imgEffect1", K::Graph},
          {"_Panel/imgEffect2", K::Graph}},
         {}, {"up_in", "down_out"}},
        {"Game", "DiceGameTools",
         Dialog({{"_TipsLabel", K::Text}, {"_Item1", K::Button}, {"_Item2", K::Button}, {"_Item3", K::Button},
                 {"_Item1/icon", K::Loader}, {"_Item2/icon", K::Loader}, {"_Item3/icon", K::Loader}}),
         {"status", "_Item1:_Free", "_Item2:_Free", "_Item3:_Free"}, {"up_in", "left_in", "down_out", "right_out", "fade"}},
        {"Game", "ShuffleShop", Dialog({{"_Desc", K::Text}, {"_UseBtn", K::Button}, {"_LookAdsBtn", K::Button}}), {},
         kDialogTransitions},
        {"Game", "ReplayWnd", Dialog({{"_Desc", K::Text}, {"_OkBtn", K::Button}, {"_NoBtn", K::Button}}), {},
         kDialogTransitions},
        {"Game", "DiceMask", {{"_Blank", K::Graph}}, {}, {}},
    };
    return t;
  }();
  return table;
}

// Gives each test its own player, rasterizer and stage, and leaves no loaded package behind for
// the next one. GoogleTest builds a new fixture object for every test, so nothing stored here
// carries over.
class Packages : public ::testing::Test {
 protected:
  // Points the resource loader at the project's real resources, not at a temporary folder, before
  // a test loads its first "UI/..." path. The members already exist at this point, because their
  // initialisers run before the constructor's body.
  Packages() { player.Res().SetRoot(TestWorld::ProjectResources()); }
  ~Packages() override {
    // Done by hand because members are destroyed only after this body has run. Without it the
    // stage would still be alive while the packages are removed on the next line.
    stage.reset();
    // The packages are reached through static functions, so they do not go away with the fixture.
    // Left loaded, they could let a later test pass without loading its own package.
    toolkit::Package::RemoveAll();
  }
  // Declared first and so destroyed last, after the stage and the rasterizer.
  engine::HeadlessPlayer player;
  // The stage is given this object's address, so it has to be declared before the stage: members
  // are built in order of declaration and destroyed in reverse.
  toolkit::NullRasterizer raster;
  std::unique_ptr<toolkit::Stage> stage = std::make_unique<toolkit::Stage>(&raster);
};

// Finds the packages by looking at the disk, so a newly added package is covered without a change
// here. It complements the table test, which checks only listed components but looks inside them.
TEST_F(Packages, EveryComponentOfEveryPackageBuildsWithoutComplaint) {
  int packages = 0;
  // Looks at the direct children of "UI" and does not descend further. The order of the entries is
  // unspecified, so nothing below may depend on which package comes first.
  for (const auto& dir : fs::directory_iterator(TestWorld::ProjectResources() / "UI")) {
    if (!dir.is_directory()) continue;
    // The folder's name doubles as the package's name in CreateObject(), so a folder named
    // differently from the package inside it would fail here.
    std::string name = dir.path().filename().string();
    // Opened before the load, so that messages from parsing count as well as those from building
    // components. A new capture for each package lets a message be reported with the package it
    // belongs to.
    LogCapture log;
    toolkit::Package* pkg = toolkit::Package::Load("UI/" + name);
    // Has to be an ASSERT, because pkg is dereferenced below. It also ends the test, so packages
    // that would come later are not looked at in that run.
    ASSERT_NE(pkg, nullptr) << name;
    ++packages;
    for (const auto& component : pkg->ComponentNames()) {
      // A component that cannot be built is recorded and the loop goes on, so one run lists all
      // the broken components of a package.
      auto obj = toolkit::Package::CreateObject(name, component);
      EXPECT_NE(obj, nullptr) << name << "/" << component;
    }
    // A component may be created and still have logged a problem on the way, which the null check
    // above cannot see. The first character of a line marks its level; anything other than 'I'
    // fails and the whole line is printed.
    for (const auto& line : log.Lines()) {
      EXPECT_EQ(line[0], 'I') << name << ": " << line;
    }
  }
  // Keeps the test from passing without having checked anything: with an empty "UI" folder the
  // loop body would not run and no expectation would fail.
  EXPECT_GE(packages, 2);
}

// Goes through the table row by row. A missing package, component or child ends the test at once,
// because the following steps need the pointer; a wrong kind, controller or transition is noted
// and the check goes on. After mending a missing child, run it again, since later rows were not
// reached.
TEST_F(Packages, WindowsHaveTheNamesTheirCodeLooksUp) {
  for (const auto& req : RequiredNames()) {
    // Asked for in each row, although many rows share a package, so Load() has to return the
    // package again when it is already loaded. This way the rows do not depend on their order.
    ASSERT_NE(toolkit::Package::Load(std::string("UI/") + req.package), nullptr) << req.package;
    auto view = toolkit::Package::Create<toolkit::Component>(req.package, req.component);
    ASSERT_NE(view, nullptr) << req.package << "/" << req.component;
    for (const auto& [path, kind] : req.children) {
      toolkit::Object* child = view->Find(path);
      // Stops here because the next line reads the kind through this pointer. The message names
      // the component and the full path.
      ASSERT_NE(child, nullptr) << req.component << " lacks " << path;
      EXPECT_EQ(child->GetKind(), kind) << req.component << "/" << path;
    }
    // Viewed as string_view so that the two halves can be cut out without copying. They point into
    // the table's strings, which outlive the loop.
    for (std::string_view c : req.controllers) {
      // For "tips:lv" the colon is at 4, which gives the owner "tips" and the name "lv". For a
      // plain "_Tab" there is none, and the window itself is the owner.
      size_t colon = c.find(':');
      auto* owner = colon == std::string_view::npos ? view.get() : view->Get<toolkit::Component>(c.substr(0, colon));
      std::string_view name = colon == std::string_view::npos ? c : c.substr(colon + 1);
      // The owner is tested first, so a missing child gives a failed expectation and not a crash.
      // The message prints the whole entry, path included, and so covers both cases.
      EXPECT_TRUE(owner && owner->GetController(name)) << req.component << " lacks " << c;
    }
    for (const char* t : req.transitions) EXPECT_NE(view->GetTransition(t), nullptr) << req.component << " lacks " << t;
  }
}

// The playfield scales each bottle picture from its size to the style's size and fills four equal
// layers from "_Top" down to the bottom of "root", clipped by root's mask; the stream starts at the
// lip points. A picture of another size is drawn distorted, and points outside the glass pour from thin air.
TEST_F(Packages, BottlePicturesHaveTheStylesSizesAndTheirPointsInsideTheGlass) {
  ASSERT_NE(toolkit::Package::Load("UI/WaterSort"), nullptr);
  // Indexed by the number in the component's name, so the order matters: the third entry, 108 by
  // 321, belongs to "试管_2". A picture that changes size needs a new entry here along with the
  // style's size in the playfield.
  const toolkit::Vector2 sizes[] = {{86, 316}, {98, 316}, {108, 321}, {96, 328}, {98, 328}, {100, 299}};
  for (int type = 0; type < 6; ++type) {
    // Adds the style's number to each failure below, since most of the messages do not say which
    // bottle they are about.
    SCOPED_TRACE(type);
    auto bottle = toolkit::Package::Create<toolkit::Component>("WaterSort", "试管_" + std::to_string(type));
    ASSERT_NE(bottle, nullptr);
    EXPECT_FLOAT_EQ(bottle->Width(), sizes[type].x);
    EXPECT_FLOAT_EQ(bottle->Height(), sizes[type].y);
    auto* root = bottle->Get<toolkit::Component>("root");
    ASSERT_NE(root, nullptr);
    const auto& mask = root->Mask();
    // Three points are the least that enclose an area. With fewer there is no shape to clip the
    // liquid with, and the checks for points inside the mask would mean nothing.
    ASSERT_GE(mask.size(), 3u) << "the liquid would spill over the glass";
    for (const auto& p : mask) {
      // Points on the border are allowed. The height limit is that of root, which does the
      // clipping, while the width limit is that of the whole picture.
      EXPECT_TRUE(p.x >= 0 && p.x <= bottle->Width() && p.y >= 0 && p.y <= root->Height()) << p.x << ", " << p.y;
    }
    // The layers are centred on the picture: every layer's middle lies inside the glass.
    float top = bottle->GetChild("_Top")->Y() - root->Y();
    // Rounded down to whole units, so the four layers can end slightly above the bottom but not
    // below it. A liquid height of 239 gives 59.75 and so 59 per layer; the four cover 236 and
    // leave 3 units.
    float layer = std::floor((root->Height() - top) * 0.25f);
    // Also catches a "_Top" placed at or below the bottom of root, which would make the layer
    // height zero or negative.
    EXPECT_GT(layer, 30);
    for (int i = 0; i < 4; ++i) {
      // The middles lie 0.5, 1.5, 2.5 and 3.5 layers below the top. With layers of 59 that is
      // 29.5, 88.5, 147.5 and 206.5 units down, each at half of root's width. The trailing index
      // tells which layer failed, counted from the top.
      EXPECT_TRUE(toolkit::InsideConvex(mask, {root->Width() * 0.5f, top + layer * (static_cast<float>(i) + 0.5f)})) << i;
    }
    // Tested 2 units higher than placed, because y grows downwards and the point may sit right on
    // the bottom edge, where an inside test could go either way.
    EXPECT_TRUE(toolkit::InsideConvex(mask, bottle->GetChild("_BottomPoint")->XY() - toolkit::Vector2{0, 2}));
    // The lips are the mouth's corners, left and right of the middle and above the liquid.
    toolkit::Vector2 left = bottle->GetChild("_EndPoint1")->XY(), right = bottle->GetChild("_EndPoint2")->XY();
    // Together with the next line this fixes which point is which: swapping "_EndPoint1" and
    // "_EndPoint2" fails both.
    EXPECT_LT(left.x, bottle->Width() * 0.5f);
    EXPECT_GT(right.x, bottle->Width() * 0.5f);
    // Mirrored points add up to the width. In a bottle 86 wide, lips at 13 and 73 give exactly 86;
    // the tolerance of 1 leaves room for positions rounded to whole units.
    EXPECT_NEAR(left.x + right.x, bottle->Width(), 1);
    EXPECT_LT(right.y, top);
  }
}

// Nothing is set on the object between creating it and checking it, so the values have to come
// from the package. Code that puts the blocker up can then rely on them without switching anything
// on.
TEST_F(Packages, TheBlockerAbsorbsTouchesAsCreated) {
  // The result is not checked here; if the package were missing, the null check after the creation
  // below would report it.
  toolkit::Package::Load("UI/UtilsPkg");
  auto blocker = toolkit::Package::Create<toolkit::Component>("UtilsPkg", "_Occlude");
  ASSERT_NE(blocker, nullptr);
  // Opaque and touchable are checked separately because blocking needs both: the component has to
  // take part in hit testing, and its empty area has to count as a hit.
  EXPECT_TRUE(blocker->Opaque());
  EXPECT_TRUE(blocker->Touchable());
  EXPECT_FLOAT_EQ(blocker->Width(), 10000);
}

}  // namespace
