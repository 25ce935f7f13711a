#pragma once

#include <functional>
#include <memory>
#include <string>

namespace orsel {

// A log event. A handler that sets `handled` keeps the component from doing anything more with the line.
using TVuroGravarLog = std::function<void(const std::string& line, bool& handled)>;

// Base of the objects that have an identity: others point at them, so they are neither copied nor moved.
class TVuroComponent {
 public:
  TVuroComponent() = default;
  virtual ~TVuroComponent() = default;
  TVuroComponent(const TVuroComponent&) = delete;
  TVuroComponent& operator=(const TVuroComponent&) = delete;

 private:
  template <class>
  friend class ComponentLink;

  std::shared_ptr<const bool> FAlive = std::make_shared<bool>();
};

// A pointer to a component that somebody else owns. It becomes null when the component is destroyed.
template <class Component>
class ComponentLink {
 public:
  ComponentLink& operator=(Component* target) {
    FTarget = target;
    FAlive = target ? static_cast<const TVuroComponent*>(target)->FAlive : nullptr;
    return *this;
  }

  Component* get() const { return FAlive.expired() ? nullptr : FTarget; }
  Component* operator->() const { return get(); }
  operator Component*() const { return get(); }

 private:
  Component* FTarget = nullptr;
  std::weak_ptr<const bool> FAlive;
};

}  // namespace orsel
