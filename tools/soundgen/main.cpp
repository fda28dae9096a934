// ws_soundgen: synthesises every clip of the collection into resources/sounds/ and writes the
// "sound" table that names them. Run by hand; its output is committed, a build never runs it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tools/soundgen/Clips.h"
#include "tools/soundgen/Wav.h"

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

constexpr double kEffectPeakDb = -3.0;
// Sustained tones reach the peak level with far more energy than a struck chime; this keeps
// them from standing out.
constexpr double kEffectLoudestDb = -12.0;
constexpr double kMusicPeakDb = -10.0;  // under the effects, so they always read clearly

// Brings a fresh clip to its final level according to its kind. For effects the loudness limit
// runs after Normalize, so it has the last word over a recipe's levelDb. Music gets no limit,
// trimming or fade.
void Finish(Buffer& b, const ClipRecipe& r) {
  switch (r.kind) {
    case ClipKind::Once:
      RemoveDc(b);
      TrimTail(b, -50.0);
      // Measured on the length left after trimming: a 0.4 s clip gets 0.35 * 0.4 = 0.14 s, a 2 s
      // clip is held at 0.3 s.
      Fade(b, 0.002, std::min(0.3, 0.35 * b.Seconds()));
      Normalize(b, kEffectPeakDb + r.levelDb);
      LimitLoudness(b, kEffectLoudestDb);
      break;
    case ClipKind::Loop:
      // No fades: the loop point must carry straight on.
      RemoveDc(b);
      Normalize(b, kEffectPeakDb + r.levelDb);
      LimitLoudness(b, kEffectLoudestDb);
      break;
    case ClipKind::Music:
      Normalize(b, kMusicPeakDb + r.levelDb);
      break;
  }
}

// Keeps the text before the first tab of each line, or the whole line when it has no tab. Repeated
// names collapse in the set. A file that cannot be opened yields an empty set, which main reports
// as a problem.
std::set<std::string> ReadClipList(const fs::path& file) {
  std::set<std::string> names;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    names.insert(line.substr(0, line.find('\t')));
  }
  return names;
}

int Usage(const char* self) {
  std::fprintf(stderr, "usage: %s [--out RESOURCES_DIR] [--list CLIP_LIST]\n", self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path root = WS_RESOURCES_DIR;
  fs::path listFile = WS_CLIP_LIST;
  for (int i = 1; i < argc; ++i) {
    // A flag given last without its value fails this test and ends up in the usage message.
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      root = argv[++i];
    } else if (std::strcmp(argv[i], "--list") == 0 && i + 1 < argc) {
      listFile = argv[++i];
    } else {
      return Usage(argv[0]);
    }
  }

  int problems = 0;
  // Counts a problem without stopping the run, so one pass reports as many as it can. Any count
  // above zero turns the exit code into 1.
  auto problem = [&](const std::string& what) {
    std::fprintf(stderr, "problem: %s\n", what.c_str());
    ++problems;
  };

  try {
    std::printf("%-22s %7s %8s %8s %6s  %s\n", "file", "seconds", "peak dB", "rms dB", "onset", "clip");
    std::set<std::string> written;
    uintmax_t totalBytes = 0;
    for (const ClipRecipe& r : AllClips()) {
      // A recipe without a maker reuses the file of another row, which has to come earlier in
      // AllClips for the name to be in the written set.
      if (!r.make) {
        if (!written.count(r.file)) problem(std::string(r.name) + " shares a file that no earlier row makes");
        continue;
      }
      Buffer b = r.make();
      Finish(b, r);
      fs::path file = root / "sounds" / (std::string(r.file) + ".wav");
      size_t clamped = WriteWav(file, b);
      written.insert(r.file);
      totalBytes += fs::file_size(file);
      // The buffer is measured after Finish, so the checks below judge the levels and length that
      // were written.
      Level level = Measure(b);
      std::printf("%-22s %7.3f %8.2f %8.2f %4.0fms  %s\n", r.file, b.Seconds(), level.peakDb, level.rmsDb,
                  level.onset * 1000.0, r.name);
      if (clamped > 0) problem(std::string(r.file) + ": " + std::to_string(clamped) + " samples clipped");
      if (level.peakDb > -0.5) problem(std::string(r.file) + ": peak too close to full scale");
      if (level.rmsDb < -35.0) problem(std::string(r.file) + ": nearly silent");
      if (r.kind == ClipKind::Once && (b.Seconds() < 0.03 || b.Seconds() > 3.0)) {
        problem(std::string(r.file) + ": one-shot length out of range");
      }
    }

    fs::path table = root / "cfg" / "sound.txt";
    fs::create_directories(table.parent_path());
    std::ofstream out(table, std::ios::binary | std::ios::trunc);
    out << "Id\tClip name\tResource path\n";
    out << "ID\tName\tURL\n";
    // Rows that share a file are listed too, so several names may lead to one path. The path
    // carries no .wav ending.
    for (const ClipRecipe& r : AllClips()) out << r.id << '\t' << r.name << "\tsounds/" << r.file << '\n';
    // Closing first flushes the buffered rows, so the check that follows also sees a write that
    // fails late.
    out.close();
    if (!out) problem("cannot write " + table.string());

    std::set<std::string> made;
    for (const ClipRecipe& r : AllClips()) made.insert(r.name);
    std::set<std::string> listed = ReadClipList(listFile);
    if (listed.empty()) problem("no clip names read from " + listFile.string());
    // The two sets are compared in both directions: a listed name needs a recipe, and a recipe
    // needs a listed name.
    for (const auto& name : listed) {
      if (!made.count(name)) problem("listed clip without a recipe: " + name);
    }
    for (const auto& name : made) {
      if (!listed.count(name)) problem("clip missing from " + listFile.filename().string() + ": " + name);
    }
    // Files whose stem was not written in this run are reported but left on disk.
    for (const auto& entry : fs::directory_iterator(root / "sounds")) {
      if (!written.count(entry.path().stem().string())) problem("stale file " + entry.path().string());
    }

    std::printf("%zu files, %.2f MB, table %s\n", written.size(), static_cast<double>(totalBytes) / (1024.0 * 1024.0),
                table.string().c_str());
  } catch (const std::exception& e) {
    // An exception skips the remaining steps. If a clip cannot be written, for example, the table
    // is not rewritten.
    problem(e.what());
  }
  return problems == 0 ? 0 : 1;
}
