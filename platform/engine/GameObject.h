// Scene objects that carry per-frame behaviours, as the player runs them each frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A per-frame behaviour: started when attached, updated once per frame,
// told about focus changes and an orderly quit.
class GameObject;

class Behaviour {
 public:
  virtual ~Behaviour() = default;
  // The object the behaviour is attached to; set before its start hook runs.
  GameObject* gameObject = nullptr;

  virtual void Start() {}
  virtual void Update() {}
  virtual void OnApplicationFocus(bool hasFocus) {}
  virtual void OnApplicationQuit() {}
};

class GameObject {
 public:
  explicit GameObject(std::string name) : name_(std::move(name)) {}
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return name_; }

  // Attaching runs the behaviour's start hook at once.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    ref.gameObject = this;
    behaviours_.push_back(std::move(owned));
    ref.Start();
    return ref;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& b : behaviours_) {
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    }
    return nullptr;
  }

  void Update();
  void Focus(bool hasFocus);
  void Quit();

 private:
  std::string name_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

// The one scene of the application.
class Scene {
 public:
  GameObject& Create(std::string name);
  GameObject* Find(const std::string& name) const;
  void Update();
  void Focus(bool hasFocus);
  void Quit();
  // Destroys every object, newest first.
  void Clear();
  ~Scene() { Clear(); }

 private:
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
