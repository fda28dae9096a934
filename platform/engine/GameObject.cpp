#include "platform/engine/GameObject.h"

namespace engine {

GameObject::~GameObject() {
  // Newest first, so a behaviour never outlives one attached before it.
  while (!behaviours_.empty()) behaviours_.pop_back();
}

// Index loops: a behaviour may attach another one while being updated.
void GameObject::Update() {
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->Update();
}

void GameObject::Focus(bool hasFocus) {
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->OnApplicationFocus(hasFocus);
}

void GameObject::Quit() {
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->OnApplicationQuit();
}

GameObject& Scene::Create(std::string name) {
  objects_.push_back(std::make_unique<GameObject>(std::move(name)));
  return *objects_.back();
}

GameObject* Scene::Find(const std::string& name) const {
  for (const auto& o : objects_) {
    if (o->Name() == name) return o.get();
  }
  return nullptr;
}

void Scene::Update() {
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->Update();
}

void Scene::Focus(bool hasFocus) {
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->Focus(hasFocus);
}

void Scene::Quit() {
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->Quit();
}

void Scene::Clear() {
  while (!objects_.empty()) objects_.pop_back();
}

}  // namespace engine
