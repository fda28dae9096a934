/*
 * Keeps the list of other games to advertise, fetches their icons and counts installs that follow
 * a tap. InitMgr restores the stored list; OnUpdate then starts one refresh per run, which goes
 * from game count to list to icons, one request at a time. Over picks the games ready to show, and
 * RefashAppInstalledNum builds on it to count installs, choose one game per group and tell the
 * windows. UpdateMatrix stores the install count and reports it until the server accepts. Failures
 * fall back to the stored games.
 */
#include "services/moregame/MoreGameMgr.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "framework/app/GameCoreBase.h"
#include "framework/app/StateDump.h"
#include "framework/bridge/SDKUtils.h"
#include "framework/bus/Msg.h"
#include "framework/core/Random.h"
#include "platform/devices/Environment.h"
#include "platform/devices/NativeUtils.h"
#include "platform/devices/Settings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Player.h"
#include "services/moregame/DownloadJson.h"
#include "services/moregame/MoreGameWnd2.h"

namespace VqCommon {

namespace {

using json = nlohmann::json;

constexpr int64_t kCountTimeoutMs = 6000;
constexpr int64_t kListTimeoutMs = 10000;
constexpr int64_t kIconTimeoutMs = 10000;
constexpr int64_t kReportTimeoutMs = 8000;
// The limit checks the server's count answer; the list itself is capped by kMaxGames.
constexpr int32_t kMaxCount = 10000;  // a game count above this is no count

// These two keys live in the platform store itself, written at once.
engine::IPrefsBackend* Prefs() {
  auto* p = engine::Player::Current();
  return p ? p->Prefs() : nullptr;
}

std::string ReadText(const char* key) {
  auto* s = Prefs();
  // No player, no store and no such key read alike, as an empty text.
  auto v = s ? s->GetString(key) : std::nullopt;
  return v ? *v : std::string();
}

int32_t ReadInt(const char* key) {
  auto* s = Prefs();
  auto v = s ? s->GetInt(key) : std::nullopt;
  return v ? *v : 0;
}

void WriteText(const char* key, const std::string& value) {
  auto* s = Prefs();
  if (!s) return;
  s->Begin();
  s->SetString(key, value);
  if (!s->Commit()) engine::log::Warn("more games: {} could not be stored", key);
}

void WriteInt(const char* key, int32_t value) {
  auto* s = Prefs();
  if (!s) return;
  s->Begin();
  s->SetInt(key, value);
  if (!s->Commit()) engine::log::Warn("more games: {} could not be stored", key);
}

// Reads a whole number leniently: a missing field, a fraction or another type gives 0. An integer
// of 3000000000 is clamped to 2147483647. The text "17" gives 17, while "17a" or a text out of
// range gives 0.
int32_t IntOf(const json& rec, const char* name) {
  auto it = rec.find(name);
  if (it == rec.end()) return 0;
  if (it->is_number_integer()) {
    return static_cast<int32_t>(std::clamp<int64_t>(it->get<int64_t>(), std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  }
  // Servers often send numbers as text.
  if (it->is_string()) {
    const std::string& s = it->get_ref<const std::string&>();
    int32_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc() && p == s.data() + s.size()) return v;
  }
  return 0;
}

std::string TextOf(const json& rec, const char* name) {
  auto it = rec.find(name);
  return it != rec.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Without a bridge every game counts as not installed.
bool Installed(const std::string& pkg) { return SDKUtils::inst && SDKUtils::inst->CheckAppInstalled(pkg); }

// The descriptive fields of a record, checked; nothing when the record cannot be used.
std::optional<MoreGame> Describe(const json& rec) {
  if (!rec.is_object()) return std::nullopt;
  MoreGame g;
  g.id = IntOf(rec, "id");
  g.pkg_name = TextOf(rec, "pkg_name");
  if (g.id <= 0 || !MoreGameMgr::ValidPackageName(g.pkg_name)) return std::nullopt;
  g.name = TextOf(rec, "name");
  if (g.name.size() > MoreGameMgr::kMaxNameBytes) g.name.clear();
  g.game_type = IntOf(rec, "game_type");
  g.game_group = IntOf(rec, "game_group");
  g.version = IntOf(rec, "version");
  return g;
}

// One time limit for every request when the settings give one (tests use short ones).
int64_t Limit(int64_t def) { return devices::Settings::Get().Int("servers.timeoutMs", def); }

std::string Host(const char* key, const std::string& fallback) {
  // Trailing slashes go, so that the paths appended by InitMgr do not start with a double slash.
  std::string h = devices::Settings::Get().Text(std::string("servers.") + key, fallback);
  while (!h.empty() && h.back() == '/') h.pop_back();
  return h;
}

}  // namespace

MoreGameMgr::MoreGameMgr() { inst = this; }

MoreGameMgr::~MoreGameMgr() {
  // The callbacks hold this, so the transfers are cancelled before the object goes; the state dump
  // is unregistered for the same reason.
  for (uint64_t id : transfers_) devices::HttpClient::Get().Cancel(id);
  StateDump::Unregister("moreGames");
  if (inst == this) inst = nullptr;
  // These are static and outlive the manager, so they are reset by hand.
  CanOpen = false;
  CanUsedGames.clear();
}

// Wants at least two parts divided by dots, each starting with a letter and going on with letters,
// digits or underscores. "com.game_1" passes; "com", "com..a" and "com.1a" do not.
bool MoreGameMgr::ValidPackageName(std::string_view pkg) {
  if (pkg.empty() || pkg.size() > 255) return false;
  int parts = 0;
  size_t start = 0;
  // With <= a trailing dot gives one more, empty part, which is refused: in "com." start reaches
  // 4, the size.
  while (start <= pkg.size()) {
    size_t dot = pkg.find('.', start);
    std::string_view part = pkg.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (part.empty()) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(part[0])) return false;
    for (char c : part) {
      if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
    }
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts >= 2;
}

std::filesystem::path MoreGameMgr::CacheDir() {
  const auto& dir = devices::Environment::Get().dataDir;
  return dir.empty() ? std::filesystem::path() : dir / "moregames";
}

std::filesystem::path MoreGameMgr::IconPath(int32_t id) {
  // An empty path tells callers there is no place for icons.
  auto dir = CacheDir();
  // The name is made here from a number, never taken from the network.
  return dir.empty() || id <= 0 ? std::filesystem::path() : dir / (std::to_string(id) + "_s.png");
}

// Checks the signature, the size fields of the header and the end chunk; the picture data between
// them is not decoded.
bool MoreGameMgr::LooksLikePng(std::string_view b) {
  static constexpr unsigned char kSig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr unsigned char kEnd[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  // The least a PNG needs: 8 bytes of signature, 25 of IHDR chunk and 12 of IEND chunk. It also
  // keeps the reads below inside the data.
  if (b.size() < 8 + 25 + 12) return false;
  auto at = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
  for (size_t i = 0; i < 8; ++i) {
    if (at(i) != kSig[i]) return false;
  }
  if (b.substr(12, 4) != "IHDR") return false;
  // PNG stores numbers with the high byte first: 0, 0, 1, 0 is 256. The unsigned bytes from at()
  // keep values above 127 from turning negative.
  auto be32 = [&](size_t i) {
    return (uint32_t{at(i)} << 24) | (uint32_t{at(i + 1)} << 16) | (uint32_t{at(i + 2)} << 8) | uint32_t{at(i + 3)};
  };
  uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0 || w > kMaxIconSide || h > kMaxIconSide) return false;
  // A picture cut short lacks its end chunk.
  for (size_t i = 0; i < 12; ++i) {
    if (at(b.size() - 12 + i) != kEnd[i]) return false;
  }
  return true;
}

// Fills the package name and the referrer into the configured link, both URL-encoded, the first
// place of each. A bad package name gives an empty link, and without a manager the referrer is
// empty.
std::string MoreGameMgr::StoreLink(const std::string& pkg) {
  if (!ValidPackageName(pkg)) return {};
  std::string link =
      devices::Settings::Get().Text("store.promoUrl", "https://example.org/apps/{pkg}?referrer={referrer}");
  std::string referrer = inst ? inst->Source : std::string();
  // 5 and 10 are the lengths of the two placeholders and must change with them.
  if (auto at = link.find("{pkg}"); at != std::string::npos) link.replace(at, 5, devices::UrlEncode(pkg));
  if (auto at = link.find("{referrer}"); at != std::string::npos) link.replace(at, 10, devices::UrlEncode(referrer));
  return link;
}

int32_t MoreGameMgr::NotInstalledCount() {
  int32_t ready = static_cast<int32_t>(CanUsedGames.size());
  // Over can shrink the ready list before the installed count is renewed, so the difference is
  // held at 0: 2 ready and 3 installed give 0, not -1.
  return std::max(0, ready - (inst ? inst->AppInstalledNum : 0));
}

// The pointer goes into the vector, so adding a game to the list may invalidate it.
MoreGame* MoreGameMgr::FindGame(int32_t id) {
  for (auto& g : MoreGames) {
    if (g.id == id) return &g;
  }
  return nullptr;
}

uint64_t MoreGameMgr::Track(uint64_t id) {
  // Id 0 means no transfer was started, so there is nothing to cancel.
  if (id) transfers_.push_back(id);
  return id;
}

void MoreGameMgr::InitMgr() {
  ownPkg_ = SDKUtils::inst ? SDKUtils::inst->GetPkgName() : devices::Settings::Get().Text("app.package");
  DiskSpace = SDKUtils::inst ? SDKUtils::inst->GetFreeDiskSpace() : 0;
  std::string sign = SDKUtils::inst ? SDKUtils::inst->RequestSign() : std::string();
  size_t bar = sign.find('|');
  if (bar != std::string::npos) {
    size_t next = sign.find('|', bar + 1);
    // Takes the second field: "a|key|c" gives "key". Without a second bar the rest of the text is
    // the key.
    AppKey = sign.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
  }
  if (AppKey.empty()) engine::log::Warn("more games: the sign text has no key field; installs are not reported");
  std::string games = Host("moreGames", "");
  CheckGameMoreNumUrl = games.empty() ? "" : games + "/index.php/api/more_game/GetGameCount";
  ConfigUrl = games.empty() ? "" : games + "/index.php/api/more_game";
  // Icons and reports use the games host unless they have one of their own. An empty host gives an
  // empty address, which the request steps test before use or which keeps the refresh from
  // starting.
  std::string icons = Host("icons", games);
  DownImgUrl = icons.empty() ? "" : icons + "/icon/";
  std::string report = Host("report", games);
  Matrix_Url = report.empty() ? "" : report + "/index.php/api/matrix_game/index?log=";
  std::string source = ownPkg_;
  // Dots become underscores, so com.a.b turns into utm_source=com_a_b, and the same for the other
  // four fields.
  std::replace(source.begin(), source.end(), '.', '_');
  Source = "utm_source={0}&utm_medium={0}&utm_term={0}&utm_content={0}&utm_campaign={0}";
  for (size_t at; (at = Source.find("{0}")) != std::string::npos;) Source.replace(at, 3, source);

  // The list must be there before Over picks the ready games from it, and both come before the
  // messages are bound, so MoreGameCanOpen has a true answer from its first call.
  LoadList();
  Matrix_daily_new_user = std::max(0, ReadInt(kMatrixKey));
  Over();

  Bind(MsgID::MoreGameOpen, [this](IMsg* msg) -> IMsgRst* {
    auto* m = dynamic_cast<MsgCallBackBool*>(msg);
    // The window object is made at the first opening and used again after that. A message without
    // a callback opens it with an empty one.
    if (!MoreGameWnd) MoreGameWnd = std::make_unique<MoreGameWnd2>(*this);
    MoreGameWnd->OpenWith(m ? m->Cb : CallbackBool());
    return nullptr;
  });
  Bind(MsgID::MoreGameCanOpen, [](IMsg*) -> IMsgRst* { return MsgRstBool::Get(CanOpen); });
  Bind(MsgID::RefashMoreGame, [this](IMsg*) -> IMsgRst* {
    if (MoreGameWnd && MoreGameWnd->Exist()) MoreGameWnd->Refash();
    return nullptr;
  });
  Bind(MsgID::SaveMoreGame, [this](IMsg*) -> IMsgRst* {
    SaveList();
    return nullptr;
  });
  Bind(MsgID::UpdateMatrixGame, [this](IMsg* msg) -> IMsgRst* {
    // RefashAppInstalledNum sends this message with the number of new installs; 0 still gives a
    // waiting report another chance.
    auto* m = dynamic_cast<MsgInt*>(msg);
    UpdateMatrix(m ? m->Value : 0);
    return nullptr;
  });
  StateDump::Register("moreGames", [this] {
    json games = json::array();
    for (const auto& g : MoreGames) {
      games.push_back({{"id", g.id}, {"pkg", g.pkg_name}, {"group", g.game_group}, {"img", g.img}, {"clicks", g.ClickNum}});
    }
    return json{{"canOpen", CanOpen}, {"ready", CanUsedGames.size()}, {"installed", AppInstalledNum},
                {"unreported", Matrix_daily_new_user}, {"games", std::move(games)}};
  });
}

bool MoreGameMgr::Reachable() const {
  return !CheckGameMoreNumUrl.empty() && !devices::Environment::Get().offline;
}

bool MoreGameMgr::OnUpdate(int32_t) {
  // Installs are looked for once every manager has bound its messages, so the task steps
  // they send are counted.
  if (!started_) {
    started_ = true;
    RefashAppInstalledNum();
  }
  if (!Checked) {
    // Set whatever the outcome, so the refresh is tried once per run.
    Checked = true;
    if (!Reachable()) {
      engine::log::Info("more games: no server configured or offline; the stored games are used");
    } else if (DiskSpace <= kMinDiskSpace) {
      engine::log::Info("more games: {} bytes free; the list is not refreshed", DiskSpace);
    } else {
      StartRefresh();
    }
  }
  // One icon at a time, and none is started during a game; a transfer already under way still
  // finishes.
  if (DownImgDue && !iconBusy_ && !GameCoreBase::InGame) FetchIconStep();
  return true;
}

void MoreGameMgr::StartRefresh() {
  // The short count answer comes first, so the list is not loaded when the server has no games.
  Track(DownloadJson::Get(CheckGameMoreNumUrl, kMaxCountBytes, Limit(kCountTimeoutMs),
                          [this](const devices::HttpResponse& r) { OnCount(r); }));
}

void MoreGameMgr::OnCount(const devices::HttpResponse& r) {
  if (!r.ok) {
    if (!quietLogged_) engine::log::Info("more games: the server did not answer ({}); the stored games are used", r.error);
    // Over still runs, so the stored games stay usable without the server.
    quietLogged_ = true;
    Over();
    return;
  }
  std::string body = r.body;
  while (!body.empty() && std::isspace(static_cast<unsigned char>(body.back()))) body.pop_back();
  while (!body.empty() && std::isspace(static_cast<unsigned char>(body.front()))) body.erase(body.begin());
  int32_t n = 0;
  // The whole trimmed text must be the number: "12" followed by a line break passes, "12 games"
  // does not.
  auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), n);
  bool number = ec == std::errc() && p == body.data() + body.size() && n >= 0 && n <= kMaxCount;
  if (!number) engine::log::Warn("more games: the game count \"{}\" is not a count", body.substr(0, 32));
  // 0 is a valid count and gives no warning, but there is no list to fetch.
  if (!number || n == 0) {
    Over();
    return;
  }
  Track(DownloadJson::Get(ConfigUrl, kMaxListBytes, Limit(kListTimeoutMs), [this](const devices::HttpResponse& lr) { OnList(lr); }));
}

void MoreGameMgr::OnList(const devices::HttpResponse& r) {
  // MergeList runs only on a good answer, so r.ok tells a failed transfer from an unreadable list
  // below.
  if (!r.ok || !MergeList(r.body)) {
    if (r.ok) engine::log::Warn("more games: the list answer is not a list of games; the stored games stay");
    else engine::log::Info("more games: the list did not come ({}); the stored games stay", r.error);
    Over();
    return;
  }
  // Saved before any icon is fetched, so the new list survives if the run ends early. The icon
  // walk starts from the first game; those that have their icon are passed over.
  SaveList();
  down_index = 0;
  DownImgDue = true;
}

// Updates known games by id and appends new ones; stored games absent from the answer stay. False
// means the text is no JSON array and nothing was changed.
bool MoreGameMgr::MergeList(const std::string& body) {
  // With exceptions off, broken JSON gives a discarded value, which is not an array.
  json doc = json::parse(body, nullptr, false);
  if (!doc.is_array()) return false;
  int skipped = 0;
  int considered = 0;
  for (const json& rec : doc) {
    // Counts unusable records too, so a long list of bad ones also ends at the limit.
    if (++considered > kMaxGames) {
      engine::log::Warn("more games: the list has more than {} games; the rest are left out", kMaxGames);
      break;
    }
    auto g = Describe(rec);
    if (!g) {
      ++skipped;
      continue;
    }
    // An installed game is not added. If it is known already its stored record stays untouched,
    // taps included, so CheckInstalls can still count it.
    if (Installed(g->pkg_name)) continue;
    if (MoreGame* old = FindGame(g->id)) {
      if (old->pkg_name != g->pkg_name) {
        // Another app under the same id: its pictures and taps are not this one's.
        old->img = old->bg_img_1 = old->bg_img_2 = 0;
        old->ClickNum = 0;
      }
      // A new version makes its pictures due again but keeps the taps, since it is the same app.
      if (old->version != g->version) old->img = old->bg_img_1 = old->bg_img_2 = 0;
      old->pkg_name = g->pkg_name;
      old->name = g->name;
      old->game_type = g->game_type;
      old->game_group = g->game_group;
      old->version = g->version;
    } else if (static_cast<int32_t>(MoreGames.size()) < kMaxGames) {
      MoreGames.push_back(std::move(*g));
    }
  }
  if (skipped) engine::log::Warn("more games: {} records of the list are not usable (id or package name)", skipped);
  return true;
}

// Does one step per call: finish, pass over one game, or start one transfer. OnUpdate calls it
// again at later frames until DownImgDue is cleared.
void MoreGameMgr::FetchIconStep() {
  if (down_index >= static_cast<int32_t>(MoreGames.size())) {
    StopIcons();
    return;
  }
  const MoreGame& g = MoreGames[static_cast<size_t>(down_index)];
  std::error_code ec;
  // The flag alone is not enough; the file must still be there, or the icon is fetched again.
  if (g.img == 1 && std::filesystem::is_regular_file(IconPath(g.id), ec)) {
    ++down_index;
    return;
  }
  if (IconPath(g.id).empty()) {
    engine::log::Warn("more games: no data folder; icons are not fetched");
    DownImgDue = false;
    return;
  }
  iconBusy_ = true;
  // The callback gets the id, not the reference, because the list may change while the icon
  // travels.
  int32_t id = g.id;
  Track(DownloadJson::Get(DownImgUrl + std::to_string(id) + "_s.png", kMaxIconBytes, Limit(kIconTimeoutMs),
                          [this, id](const devices::HttpResponse& r) { OnIcon(id, r); }));
}

void MoreGameMgr::StopIcons() {
  DownImgDue = false;
  SaveList();
  // Saved first, then the ready games and the windows are brought up to date with the icons that
  // did arrive.
  RefashAppInstalledNum();  // works out the ready games first
}

// Stores one icon and moves on to the next game. The first failure ends icon fetching, and the
// rest wait for the next refreshed list, which comes at most once per run.
void MoreGameMgr::OnIcon(int32_t id, const devices::HttpResponse& r) {
  // Cleared before any return, or no further icon could start.
  iconBusy_ = false;
  auto stop = [this, id](const std::string& why) {
    engine::log::Warn("more games: the icon of game {} failed ({}); icon fetching stops", id, why);
    StopIcons();
  };
  MoreGame* g = FindGame(id);
  if (!g) return stop("the game left the list");
  if (!r.ok) return stop(r.error);
  if (!LooksLikePng(r.body)) return stop("not a PNG picture");
  std::error_code ec;
  std::filesystem::create_directories(CacheDir(), ec);
  auto path = IconPath(id);
  // Written under a temporary name and then renamed, so a write that breaks off leaves no partial
  // picture under the final name. The block closes the file before the rename.
  auto part = path;
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(r.body.data(), static_cast<std::streamsize>(r.body.size()));
    if (!out) {
      std::filesystem::remove(part, ec);
      return stop("the file could not be written");
    }
  }
  std::filesystem::rename(part, path, ec);
  if (ec) {
    std::filesystem::remove(part, ec);
    return stop("the file could not be written");
  }
  // The flag is set once the file is in place, so a stored 1 stands for an icon that was written.
  g->img = 1;
  SaveList();
  ++down_index;
  // Each icon makes its game ready at once.
  RefashAppInstalledNum();
}

// Rebuilds the ready games as copies: finished ones other than this app itself whose icon file
// exists. CanOpen follows from the result.
void MoreGameMgr::Over() {
  CanUsedGames.clear();
  std::error_code ec;
  for (auto& g : MoreGames) {
    if (!g.IsDone() || g.pkg_name == ownPkg_) continue;
    // A flag whose file went missing is fetched again.
    if (!std::filesystem::is_regular_file(IconPath(g.id), ec)) {
      // The cleared flag makes FetchIconStep fetch the icon at the next walk.
      g.img = 0;
      continue;
    }
    CanUsedGames.push_back(g);
  }
  CanOpen = !CanUsedGames.empty();
}

// An install counts when the game was tapped here before and is now on the device. Clearing the
// taps makes it count once.
int32_t MoreGameMgr::CheckInstalls() {
  int32_t found = 0;
  for (auto& g : MoreGames) {
    if (g.ClickNum <= 0 || !Installed(g.pkg_name)) continue;
    g.ClickNum = 0;
    ++found;
    // One step per install: the task counts apps, not a running total.
    Msg::Send(MsgID::CompleteTask, TaskType::Download, 1, true);
  }
  // Stored at once, so a restart does not count the same installs again.
  if (found) SaveList();
  return found;
}

void MoreGameMgr::RefashAppInstalledNum() {
  // The loop below walks the ready games, so they must be worked out first.
  Over();
  int32_t installs = CheckInstalls();
  // One look per ready game: an installed one is counted, the others may be shown.
  int32_t installed = 0;
  GameInfo.clear();
  for (const auto& g : CanUsedGames) {
    if (Installed(g.pkg_name)) {
      ++installed;
      continue;
    }
    bool grouped = false;
    // GameInfo holds one game per group. A further game of a group either leaves the shown one in
    // place or replaces it, by a random draw, so the choice can differ from one refresh to the
    // next.
    for (auto& shown : GameInfo) {
      if (shown.game_group != g.game_group) continue;
      grouped = true;
      if (Random::Range(0, 2) == 0) break;  // keep
      shown = g;
    }
    if (!grouped) GameInfo.push_back(g);
  }
  // Set before the messages go out, so listeners that ask for NotInstalledCount get the new
  // number.
  AppInstalledNum = installed;
  Msg::Send(MsgID::UpdateMatrixGame, installs);
  Msg::Send(MsgID::RefashMainMoreGame);
  if (MoreGameWnd && MoreGameWnd->Exist()) MoreGameWnd->Refash();
}

// Adds new installs to the stored count and tries to report the total. A stored 2 and 1 new
// install give 3, written before the report is sent, so a failed report or a restart loses none.
void MoreGameMgr::UpdateMatrix(int32_t newInstalls) {
  if (newInstalls > 0) {
    Matrix_daily_new_user = std::max(0, ReadInt(kMatrixKey)) + newInstalls;
    WriteInt(kMatrixKey, Matrix_daily_new_user);
  }
  if (Matrix_daily_new_user <= 0) return;
  SaveList();
  // One report at a time. Without a key, a server or a connection the count just waits for a later
  // call.
  if (reportBusy_ || AppKey.empty() || Matrix_Url.empty() || devices::Environment::Get().offline) return;
  reportBusy_ = true;
  // The number sent is remembered because the total can grow before the answer: with 3 sent and 1
  // more counted, 4 - 3 leaves 1.
  reportSent_ = Matrix_daily_new_user;
  // The text is the count, a bar and the key, such as "3|key", encoded so the bar can travel in
  // the address.
  std::string url = Matrix_Url + devices::UrlEncode(std::to_string(reportSent_) + "|" + AppKey);
  Track(DownloadJson::Get(url, 64, Limit(kReportTimeoutMs), [this](const devices::HttpResponse& r) {
    reportBusy_ = false;
    // Anything but exactly "Ok" leaves the count as it is for another try.
    if (r.ok && r.body == "Ok") {
      // Installs counted while the report travelled stay for the next one.
      Matrix_daily_new_user = std::max(0, Matrix_daily_new_user - reportSent_);
      WriteInt(kMatrixKey, Matrix_daily_new_user);
    } else {
      engine::log::Info("more games: the install report was not taken ({}); {} installs wait", r.ok ? r.body.substr(0, 16) : r.error,
                        Matrix_daily_new_user);
    }
  }));
}

void MoreGameMgr::LoadList() {
  MoreGames.clear();
  std::string stored = ReadText(kMoreGameKey);
  if (stored.empty()) return;
  json doc = json::parse(stored, nullptr, false);
  // Points into doc, so doc must live as long as the loop below.
  const json* list = nullptr;
  if (doc.is_object()) {
    auto it = doc.find("target");
    if (it != doc.end() && it->is_array()) list = &*it;
  }
  if (!list) {
    engine::log::Warn("more games: the stored list is not readable; it starts empty");
    return;
  }
  int dropped = 0;
  for (const json& rec : *list) {
    auto g = Describe(rec);
    // The first record of an id wins; later ones with the same id are dropped, as are those above
    // the limit.
    if (!g || FindGame(g->id) || static_cast<int32_t>(MoreGames.size()) >= kMaxGames) {
      ++dropped;
      continue;
    }
    // Flags are brought to 0 or 1 and negative taps to 0, whatever the store holds.
    g->bg_img_1 = IntOf(rec, "bg_img_1") == 1 ? 1 : 0;
    g->bg_img_2 = IntOf(rec, "bg_img_2") == 1 ? 1 : 0;
    g->img = IntOf(rec, "img") == 1 ? 1 : 0;
    g->ClickNum = std::max(0, IntOf(rec, "_ClickNum"));
    MoreGames.push_back(std::move(*g));
  }
  if (dropped) engine::log::Warn("more games: {} stored records are not usable; they are dropped", dropped);
}

// Writes the whole list under "target". The field names must match those read by Describe and
// LoadList, or the values come back as 0 or empty and the record may be dropped.
void MoreGameMgr::SaveList() {
  json list = json::array();
  for (const auto& g : MoreGames) {
    list.push_back({{"id", g.id}, {"pkg_name", g.pkg_name}, {"name", g.name}, {"game_type", g.game_type},
                    {"game_group", g.game_group}, {"version", g.version}, {"bg_img_1", g.bg_img_1},
                    {"bg_img_2", g.bg_img_2}, {"img", g.img}, {"_ClickNum", g.ClickNum}});
  }
  WriteText(kMoreGameKey, json{{"target", std::move(list)}}.dump());
}

}  // namespace VqCommon
