/*
 * Keeps rasterised pictures on disk so that a later start can read them instead of drawing them
 * again. Load looks an entry up by a key made from the source file and the wanted size; when it
 * answers null the caller rasterises and hands the result to Save. Both note the entry's name in
 * used_, and Prune deletes whatever is not noted there, so it must run after the loads and saves
 * of the start. A failure costs time, never a picture: it ends in a null or a log line.
 */
#include "platform/sdl/FirstFramePictures.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/engine/Log.h"

namespace sdl {

namespace {

constexpr char kMagic[4] = {'W', 'S', 'P', 'X'};
// Load drops entries with another number, so raising it when the file layout changes retires the
// old ones.
constexpr uint32_t kFormat = 1;
constexpr const char* kSuffix = ".px";

struct FileClose {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileClose>;

uint64_t Fnv1a(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Reads the machine's own byte order, as Save writes it; the entries are meant for the machine
// that made them.
bool ReadU32(std::FILE* f, uint32_t& v) { return std::fread(&v, sizeof v, 1, f) == 1; }

}  // namespace

FirstFramePictures::FirstFramePictures(std::filesystem::path dir) : dir_(std::move(dir)) {}

// Size and time of the source are part of the key, so an edited file misses its old entry: 1200
// bytes at time 5 give "a.svg|1200|5|64x64|grey". Empty when the file cannot be examined, and then
// Load and Save do nothing.
std::string FirstFramePictures::Key(const std::string& file, int w, int h, bool grey) const {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec) return {};
  auto time = std::filesystem::last_write_time(file, ec);
  if (ec) return {};
  return file + '|' + std::to_string(size) + '|' + std::to_string(time.time_since_epoch().count()) + '|' +
         std::to_string(w) + 'x' + std::to_string(h) + (grey ? "|grey" : "");
}

std::filesystem::path FirstFramePictures::PathOf(const std::string& key) const {
  // 16 hex digits, ".px" and the closing zero take 20 of the 32 characters.
  char name[32];
  std::snprintf(name, sizeof name, "%016llx%s", static_cast<unsigned long long>(Fnv1a(key)), kSuffix);
  return dir_ / name;
}

// The caller owns the surface it gets and frees it with SDL_FreeSurface.
SDL_Surface* FirstFramePictures::Load(const std::string& file, int w, int h, bool grey) {
  std::string key = Key(file, w, h, grey);
  if (key.empty()) return nullptr;
  auto path = PathOf(key);
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return nullptr;
  // Noted before the checks, so an entry that turns out to belong to another key with the same
  // hash survives Prune.
  used_.insert(path.filename().string());
  // Whatever is wrong with an entry, it is dropped and the picture rasterised again.
  auto damaged = [&](const char* why) -> SDL_Surface* {
    engine::log::Info("first-frame picture {} is {}; it is rasterised again", path.string(), why);
    f.reset();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // Takes the note back: should the removal fail, Prune tries again.
    used_.erase(path.filename().string());
    return nullptr;
  };
  char magic[4];
  uint32_t format = 0, keyLen = 0, pw = 0, ph = 0;
  // The stored length must equal our key's before it is used, so a damaged one cannot ask for a
  // huge string.
  if (std::fread(magic, 1, 4, f.get()) != 4 || std::memcmp(magic, kMagic, 4) != 0 || !ReadU32(f.get(), format) ||
      format != kFormat || !ReadU32(f.get(), keyLen) || keyLen != key.size()) {
    return damaged("not of this version or damaged");
  }
  std::string stored(keyLen, '\0');
  if (std::fread(stored.data(), 1, keyLen, f.get()) != keyLen) return damaged("cut short");
  // Another picture whose key has the same hash: not damage, only not ours.
  if (stored != key) return nullptr;
  // The rasteriser keeps the aspect ratio and rounds up, so a picture is never more than a
  // pixel past the size it was drawn at.
  auto fits = [](uint32_t side, int asked) { return side > 0 && side <= static_cast<uint32_t>(std::max(asked, 1)) + 1; };
  // Asked for 64, a side may be 1 to 65. Checked before the surface is made, so damaged numbers
  // cannot claim a lot of memory.
  if (!ReadU32(f.get(), pw) || !ReadU32(f.get(), ph) || !fits(pw, w) || !fits(ph, h)) {
    return damaged("of an impossible size");
  }
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(pw), static_cast<int>(ph), 32, SDL_PIXELFORMAT_ARGB8888);
  // No memory is not the entry's fault, so the file stays.
  if (!s) return nullptr;
  // 32-bit rows have no padding, so the pixels come in one read.
  if (std::fread(s->pixels, 4 * pw, ph, f.get()) != ph) {
    SDL_FreeSurface(s);
    return damaged("cut short");
  }
  // One byte past the last row means the sizes and the pixels do not belong together.
  if (std::fgetc(f.get()) != EOF) {
    SDL_FreeSurface(s);
    return damaged("longer than its picture");
  }
  return s;
}

// The surface stays the caller's.
void FirstFramePictures::Save(const std::string& file, int w, int h, bool grey, const SDL_Surface* argb) {
  std::string key = Key(file, w, h, grey);
  if (key.empty() || !argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  auto path = PathOf(key);
  auto temp = path;
  // A temporary left by a start cut short is not in used_, so Prune clears it away.
  temp += ".tmp";
  std::error_code ec;
  // Its error is not looked at: without the folder the open below fails and takes the common
  // failure path.
  std::filesystem::create_directories(dir_, ec);
  bool ok = false;
  {
    File f(std::fopen(temp.c_str(), "wb"));
    if (f) {
      uint32_t format = kFormat, keyLen = static_cast<uint32_t>(key.size());
      uint32_t pw = static_cast<uint32_t>(argb->w), ph = static_cast<uint32_t>(argb->h);
      // The order of the fields must match the reads in Load.
      ok = std::fwrite(kMagic, 1, 4, f.get()) == 4 && std::fwrite(&format, 4, 1, f.get()) == 1 &&
           std::fwrite(&keyLen, 4, 1, f.get()) == 1 && std::fwrite(key.data(), 1, keyLen, f.get()) == keyLen &&
           std::fwrite(&pw, 4, 1, f.get()) == 1 && std::fwrite(&ph, 4, 1, f.get()) == 1;
      // Row by row, because the given surface may pad its rows (pitch above 4 * pw) while the file
      // holds them packed, as Load's single read expects.
      for (uint32_t y = 0; ok && y < ph; ++y) {
        ok = std::fwrite(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch, 4, pw, f.get()) == pw;
      }
      // The flush comes first in the expression so that it runs in any case. It brings out write
      // errors that FileClose would drop.
      ok = std::fflush(f.get()) == 0 && ok;
    }
  }
  // Renamed only once whole, so a start cut short leaves no half entry under the real name.
  if (ok) {
    std::filesystem::rename(temp, path, ec);
    ok = !ec;
  }
  if (!ok) {
    std::filesystem::remove(temp, ec);
    // Logged once per object, though later pictures are still tried.
    if (!writeFailed_) engine::log::Info("first-frame pictures cannot be kept in {}; the next start rasterises them", dir_.string());
    writeFailed_ = true;
    return;
  }
  used_.insert(path.filename().string());
}

void FirstFramePictures::Prune() {
  std::error_code ec;
  // Collected first and removed afterwards, since deleting while a directory_iterator runs leaves
  // open what it visits next. A missing folder sets ec and the loop does not start.
  std::vector<std::filesystem::path> old;
  for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    if (!used_.count(it->path().filename().string())) old.push_back(it->path());
  }
  for (const auto& path : old) std::filesystem::remove(path, ec);
}

}  // namespace sdl
