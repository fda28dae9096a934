// The committed sound content: every clip name the game plays has a row in the "sound" table,
// and every row plays a clean 16-bit mono WAV through the sound manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/tables/TableManagers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// name -> kind ("once", "loop" or "music") from the checked-in list of clip names.
std::map<std::string, std::string> ReadClipList() {
  // A name listed twice keeps the kind of its last line.
  std::map<std::string, std::string> clips;
  std::ifstream in(fs::path(WS_SOURCE_DIR) / "tools" / "soundgen" / "clip_names.txt", std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    size_t next = line.find('\t', tab + 1);
    if (tab == std::string::npos) continue;
    // The kind ends at a second tab if there is one, otherwise at the end of the line. For
    // "a<tab>once<tab>x" the tabs are at 1 and 6, so four characters are taken: "once".
    clips[line.substr(0, tab)] = line.substr(tab + 1, next == std::string::npos ? std::string::npos : next - tab - 1);
  }
  return clips;
}

struct Wav {
  std::string error;  // empty when the file is a PCM WAV we can read
  uint16_t format = 0;
  uint16_t channels = 0;
  uint16_t bits = 0;
  uint32_t rate = 0;
  std::vector<int16_t> samples;
  // Counts each sample as one moment in time, so the result is right for mono only: 11025 samples
  // at 22050 Hz give 0.5 s. A rate of zero gives 0 instead of a division by zero.
  double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// Reads a little-endian number by starting at its highest byte: 0x10 0x27 becomes 0x2710, or
// 10000. The unsigned cast stops bytes above 0x7F from being sign-extended into the upper bits.
// Callers must check that the bytes lie inside the string.
uint32_t Le(const std::string& d, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(d[at + static_cast<size_t>(i)]);
  return v;
}

// Walks the chunks of the file and stops at the first structural fault, leaving its reason in the
// error field. Format values are stored but not judged here; the tests do that.
Wav ReadWav(const fs::path& file) {
  Wav w;
  std::ifstream in(file, std::ios::binary);
  std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) {
    w.error = "not a RIFF/WAVE file";
    return w;
  }
  // The size field leaves out its own four bytes and the four of the tag before it, so a 44-byte
  // file must say 36.
  if (Le(d, 4, 4) + 8 != d.size()) {
    w.error = "RIFF size does not match the file";
    return w;
  }
  bool haveFmt = false, haveData = false;
  for (size_t at = 12; at + 8 <= d.size();) {
    std::string tag = d.substr(at, 4);
    size_t size = Le(d, at + 4, 4);
    // Checked before any of the chunk's body is read, so the reads below stay inside the file.
    if (at + 8 + size > d.size()) {
      w.error = "chunk \"" + tag + "\" runs past the end";
      return w;
    }
    if (tag == "fmt " && size >= 16) {
      w.format = static_cast<uint16_t>(Le(d, at + 8, 2));
      w.channels = static_cast<uint16_t>(Le(d, at + 10, 2));
      w.rate = Le(d, at + 12, 4);
      w.bits = static_cast<uint16_t>(Le(d, at + 22, 2));
      haveFmt = true;
    } else if (tag == "data") {
      // Samples are taken as 16-bit whatever the header says, so they mean something only once the
      // bit depth has been checked. An odd last byte is dropped.
      for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(static_cast<int16_t>(Le(d, at + 8 + i, 2)));
      haveData = true;
    }
    // Chunks start on even offsets: a 5-byte body is followed by one padding byte, so the step is
    // 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  if (!haveFmt || !haveData) w.error = "missing fmt or data chunk";
  return w;
}

// Root mean square, a measure of loudness, over a window. The window must lie inside the samples
// and must not be empty, because the sum is divided by its length.
double Rms(const std::vector<int16_t>& s, size_t from, size_t count) {
  double e = 0.0;
  for (size_t i = from; i < from + count; ++i) e += static_cast<double>(s[i]) * s[i];
  return std::sqrt(e / static_cast<double>(count));
}

class SoundContentTest : public ::testing::Test {
 protected:
  TestWorld world;
};

TEST_F(SoundContentTest, EveryRowHasAUniqueKeyAndNameAndLoadsItsClip) {
  // Must exist before the first GetDatas call, so that lines logged during that call are caught;
  // those from building the world came earlier and do not count.
  LogCapture logs;
  const auto& rows = SoundManager::GetDatas();
  ASSERT_FALSE(rows.empty()) << "the sound table has no rows";
  for (const auto& line : logs.Lines()) EXPECT_EQ(line[0], 'I') << "loading the sound table logged: " << line;

  std::set<int32_t> ids;
  std::set<std::string> names;
  for (const Sound* row : rows) {
    SCOPED_TRACE(row->Name);
    EXPECT_TRUE(ids.insert(row->ID).second) << "duplicate ID " << row->ID;
    // Lookups take the first row of a name, so a second row with it could never play.
    EXPECT_TRUE(names.insert(row->Name).second) << "duplicate name";
    EXPECT_EQ(row->URL.rfind("sounds/", 0), 0u) << row->URL;
    EXPECT_TRUE(fs::path(row->URL).extension().empty()) << "URL carries an extension: " << row->URL;
    const engine::AudioClip* clip = SoundManager::GetSingleData(row->Name);
    // Fatal, unlike the checks around it, because the next lines dereference the clip.
    ASSERT_NE(clip, nullptr) << row->URL << " does not resolve to a clip";
    EXPECT_EQ(clip->name, row->URL);
    EXPECT_EQ(clip->file.extension(), ".wav");
  }
}

TEST_F(SoundContentTest, TheTableNamesExactlyTheListedClips) {
  const auto listed = ReadClipList();
  ASSERT_FALSE(listed.empty());
  // The table and the list are compared in both directions, so a clip missing from either side is
  // reported by name.
  std::set<std::string> rows;
  for (const Sound* row : SoundManager::GetDatas()) rows.insert(row->Name);
  for (const auto& [name, kind] : listed) {
    EXPECT_TRUE(rows.count(name)) << "no row for the clip \"" << name << "\"";
    EXPECT_TRUE(kind == "once" || kind == "loop" || kind == "music") << name << ": unknown kind " << kind;
  }
  for (const auto& name : rows) EXPECT_TRUE(listed.count(name)) << "row \"" << name << "\" is not a listed clip";
}

TEST_F(SoundContentTest, EveryClipIsCleanMonoPcmOfASuitableLengthAndLevel) {
  // Peaks are in decibels below full scale: -20 dB is about 3277 of 32768, and -1 dB about 29205.
  struct Limits {
    double minSeconds, maxSeconds;
    double minPeakDb, maxPeakDb;
  };
  // Music stays well under the effects; nothing touches full scale.
  const std::map<std::string, Limits> limits = {
      {"once", {0.03, 3.0, -20.0, -1.0}},
      {"loop", {0.3, 5.0, -20.0, -1.0}},
      {"music", {20.0, 120.0, -30.0, -6.0}},
  };
  const auto listed = ReadClipList();
  std::set<std::string> seen;
  for (const Sound* row : SoundManager::GetDatas()) {
    // Rows may share a file; it is measured once, under the kind of the first row that uses it.
    if (!seen.insert(row->URL).second) continue;
    SCOPED_TRACE(row->URL);
    auto kind = listed.find(row->Name);
    ASSERT_NE(kind, listed.end());
    // Throws for a kind that has no entry above, so a new kind in the clip list needs its limits
    // here too.
    const Limits& lim = limits.at(kind->second);

    Wav w = ReadWav(TestWorld::ProjectResources() / (row->URL + ".wav"));
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.format, 1) << "not PCM";
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << w.rate;
    EXPECT_GE(w.Seconds(), lim.minSeconds);
    EXPECT_LE(w.Seconds(), lim.maxSeconds);
    ASSERT_FALSE(w.samples.empty());

    int peak = 0;
    int maxStep = 0;
    for (size_t i = 0; i < w.samples.size(); ++i) {
      // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
      peak = std::max(peak, std::abs(static_cast<int>(w.samples[i])));
      if (i > 0) maxStep = std::max(maxStep, std::abs(w.samples[i] - w.samples[i - 1]));
    }
    // A silent clip has peak 0, whose logarithm is minus infinity; treating it as 1 gives about
    // -90 dB, which fails as too quiet.
    double peakDb = 20.0 * std::log10(std::max(peak, 1) / 32768.0);
    EXPECT_GE(peakDb, lim.minPeakDb) << "too quiet";
    EXPECT_LE(peakDb, lim.maxPeakDb) << "too loud or clipped";

    const int first = w.samples.front();
    const int last = w.samples.back();
    // The bound of 328 below is about 1% of full scale.
    if (kind->second == "once") {
      // A clip that starts or stops away from zero clicks.
      EXPECT_LE(std::abs(first), 328) << "starts with a click";
      EXPECT_LE(std::abs(last), 328) << "ends with a click";
    } else {
      // A loop must carry on through its seam: no jump, and no fade or gap on either side.
      EXPECT_LE(std::abs(last - first), maxStep) << "the loop point jumps";
      const size_t edge = w.rate / 50;  // 20 ms
      // Keeps the opening and closing windows from overlapping; at 22050 Hz each is 441 samples.
      ASSERT_GE(w.samples.size(), 2 * edge);
      const double whole = Rms(w.samples, 0, w.samples.size());
      // With a whole-clip level of 5000, each edge must reach at least 1500.
      EXPECT_GE(Rms(w.samples, 0, edge), 0.3 * whole) << "the loop fades in";
      EXPECT_GE(Rms(w.samples, w.samples.size() - edge, edge), 0.3 * whole) << "the loop fades out";
    }
  }
}

}  // namespace
