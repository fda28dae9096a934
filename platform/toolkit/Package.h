// UI packages: resources/UI/<Package>/package.json with its pictures in images/,
// a registry of loaded packages, and the factory that makes objects by kind name.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/toolkit/Component.h"
#include "platform/toolkit/Picture.h"

namespace toolkit {

class Package;

// Makes objects by kind name ("component", "image", "button", ...); consumers may add kinds.
class ObjectFactory {
 public:
  using Maker = std::function<std::unique_ptr<Object>()>;
  static void Register(std::string kind, Maker maker);
  static bool Has(std::string_view kind);
  static std::unique_ptr<Object> Make(std::string_view kind);
};

class Package {
 public:
  ~Package();

  // Loads "UI/WaterSort" under the engine player's resources folder; loading a loaded
  // package answers it again. Null (with a log line) when it is missing or broken.
  static Package* Load(std::string_view resourcePath);
  static Package* LoadFromDir(const std::filesystem::path& dir);
  // The same from package.json's text; pictures are looked for in dir/images.
  static Package* LoadFromText(const std::filesystem::path& dir, std::string_view text);
  static Package* Get(std::string_view name);
  // Removing a package while objects made from it exist leaves their pictures dangling.
  static void Remove(std::string_view name);
  static void RemoveAll();

  // Creates a component (or picture as an image) of a package; null with a log line when unknown.
  static std::unique_ptr<Object> CreateObject(std::string_view package, std::string_view item);
  static std::unique_ptr<Object> CreateFromUrl(std::string_view url);
  template <typename T>
  static std::unique_ptr<T> Create(std::string_view package, std::string_view item) {
    auto o = CreateObject(package, item);
    if (auto* t = dynamic_cast<T*>(o.get())) {
      o.release();
      return std::unique_ptr<T>(t);
    }
    if (o) WrongType(package, item);
    return nullptr;
  }
  // A picture by "ui://Pkg/name"; null when unknown.
  static const PictureSource* FindPicture(std::string_view url);
  // Objects of this component item are made by `maker` (a subclass of Component) before they are built.
  static void SetExtension(std::string_view url, std::function<std::unique_ptr<Component>()> maker);

  const std::string& Name() const { return name_; }
  const std::filesystem::path& Dir() const { return dir_; }
  bool HasComponent(std::string_view name) const;
  std::vector<std::string> ComponentNames() const;
  const PictureSource* Picture(std::string_view name) const;

  // Builds a component's children, controllers, gears and transitions into `target`.
  bool Build(std::string_view component, Component& target, int depth = 0) const;

  struct Impl;

 private:
  Package();
  static void WrongType(std::string_view package, std::string_view item);
  std::string name_;
  std::filesystem::path dir_;
  std::unique_ptr<Impl> impl_;
};

// "ui://Pkg/Item" -> ("Pkg", "Item"); false when it is no such address.
bool SplitUrl(std::string_view url, std::string_view& package, std::string_view& item);

// The natural size of a picture file (PNG header, SVG width/height or viewBox); 0 x 0 if unknown.
Vector2 PictureFileSize(const std::filesystem::path& file);

}  // namespace toolkit
