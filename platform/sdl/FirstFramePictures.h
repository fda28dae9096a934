// The pictures of the start's first frames, kept as pixels in the data folder for the next
// start: the splash then shows without its SVGs being rasterised, and without waiting for
// the picture library, which loads meanwhile. (The very first frame is the splash at time
// zero and has no picture; the second has the splash's first ones.) Only one start's
// pictures are kept; an entry names the file's size and time, so a changed resource is
// rasterised again, and a damaged entry is dropped with a log line.
#pragma once

#include <filesystem>
#include <set>
#include <string>

struct SDL_Surface;

namespace sdl {

class FirstFramePictures {
 public:
  explicit FirstFramePictures(std::filesystem::path dir);

  // The pixels kept for this picture drawn at w x h (ARGB8888), or null.
  SDL_Surface* Load(const std::string& file, int w, int h, bool grey);
  // Keeps a picture as drawn; a failure to write logs once and changes nothing else.
  void Save(const std::string& file, int w, int h, bool grey, const SDL_Surface* argb);
  // Removes what this start neither read nor wrote: pictures of an older first frame.
  void Prune();

 private:
  // The entry's identity: the file as it is now and the size it is drawn at.
  std::string Key(const std::string& file, int w, int h, bool grey) const;
  std::filesystem::path PathOf(const std::string& key) const;

  std::filesystem::path dir_;
  std::set<std::string> used_;  // entry file names read or written by this start
  bool writeFailed_ = false;
};

}  // namespace sdl
