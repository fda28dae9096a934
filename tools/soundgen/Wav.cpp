/*
 * Builds the whole WAV image in memory, a 44-byte header and then the samples, with each number
 * appended low byte first as RIFF wants, and writes it to disk in a single call.
 */
#include "tools/soundgen/Wav.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace soundgen {

namespace {

void Put16(std::vector<char>& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void Put32(std::vector<char>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

size_t WriteWav(const std::filesystem::path& file, const Buffer& buf) {
  const auto& s = buf.Samples();
  const auto dataBytes = static_cast<uint32_t>(s.size() * 2);
  const auto rate = static_cast<uint32_t>(buf.Rate());
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out the first 8 bytes, so 100 samples give 36 + 200 = 236.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, rate);
  Put32(out, rate * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  size_t clamped = 0;
  for (float v : s) {
    long q = std::lround(static_cast<double>(v) * 32767.0);
    // The range is symmetric, so -32768 is not written: 1.0 becomes 32767, while 1.2 becomes
    // 39320, is cut to 32767 and counted for the caller.
    if (q > 32767 || q < -32767) {
      ++clamped;
      q = q > 0 ? 32767 : -32767;
    }
    Put16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(q))));
  }
  std::filesystem::create_directories(file.parent_path());
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!f) throw std::runtime_error("cannot write " + file.string());
  return clamped;
}

}  // namespace soundgen
