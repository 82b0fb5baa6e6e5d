/*
 * Pairs a scene's type with a function that builds it, so that scenes can be named, compared and
 * created through one value.
 */
#pragma once

#include <concepts>
#include <string>
#include <typeinfo>

#include "framework/IFScene.h"
#include "runtime/display/MovieClip.h"

// A kind of scene as a small comparable value: `toScene(sceneClassOf<SelectScene>())`.
class SceneClass {
 public:
  using Factory = rt::Ref<rt::MovieClip> (*)();

  SceneClass(const std::type_info& type, Factory factory) : type(&type), factory(factory) {}

  const std::string& name() const { return rt::className(*type); }
  // The new clip is also an IFScene.
  rt::Ref<rt::MovieClip> create() const { return factory(); }
  // The exact dynamic type counts: an object of a class derived from the scene's does not match.
  bool isClassOf(const rt::DisplayObject& object) const { return typeid(object) == *type; }

  // The factories are not compared.
  friend bool operator==(SceneClass a, SceneClass b) { return *a.type == *b.type; }

 private:
  const std::type_info* type;
  Factory factory;
};

template <class Scene>
SceneClass sceneClassOf() {
  static_assert(std::derived_from<Scene, rt::MovieClip> && std::derived_from<Scene, IFScene>);
  // The lambda captures nothing, which lets it convert to the plain function pointer.
  return {typeid(Scene), [] { return rt::Ref<rt::MovieClip>(rt::make<Scene>()); }};
}
