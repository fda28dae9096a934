// A tip line over a component its owner gives: the "title" text, the "bgimg" backing and
// the "show" transition that brings them in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace toolkit {
class Component;
class Image;
class Object;
class Transition;
}  // namespace toolkit

class TipsLabel {
 public:
  explicit TipsLabel(toolkit::Component* com);

  // The translation of `txt`, brought in by "show".
  void SetTip(std::string_view txt);
  // The translation of `txt` filled with `strs` when given; `isLong` shows it at once and
  // keeps it; an empty `txt` hides the tip.
  void SetTip(std::string_view txt, bool isLong, const std::vector<std::string>& strs = {});

  toolkit::Component* Com = nullptr;
  toolkit::Transition* Show = nullptr;
  toolkit::Object* Title = nullptr;
  toolkit::Image* Img = nullptr;
};
