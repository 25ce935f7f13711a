#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/errors.h"

namespace orsel {

// A list with value semantics whose items never move: a reference from New() stays valid until that item is removed.
// Positions start at 0 and are checked; one outside the list raises EListError.
template <class T>
class OwningList {
  using Slots = std::vector<std::unique_ptr<T>>;

  template <class Item>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = Item*;
    using reference = Item&;

    Iterator() = default;
    explicit Iterator(typename Slots::const_iterator slot) : FSlot(slot) {}

    Item& operator*() const { return **FSlot; }
    Item* operator->() const { return FSlot->get(); }
    Iterator& operator++() {
      ++FSlot;
      return *this;
    }
    Iterator operator++(int) { return Iterator(FSlot++); }
    bool operator==(const Iterator&) const = default;

   private:
    typename Slots::const_iterator FSlot;
  };

 public:
  using value_type = T;
  using iterator = Iterator<T>;
  using const_iterator = Iterator<const T>;

  OwningList() = default;
  OwningList(const OwningList& other) {
    FSlots.reserve(other.FSlots.size());
    for (const T& item : other) New(item);
  }
  OwningList(OwningList&&) noexcept = default;
  OwningList& operator=(OwningList other) noexcept {
    FSlots.swap(other.FSlots);
    return *this;
  }

  // Appends an item made from the arguments.
  template <class... Args>
  T& New(Args&&... args) {
    return *FSlots.emplace_back(std::make_unique<T>(std::forward<Args>(args)...));
  }
  // The same at a position from 0 to Count().
  template <class... Args>
  T& Insert(int index, Args&&... args) {
    const auto slot = index == Count() ? FSlots.end() : FSlots.begin() + Checked(index);
    return **FSlots.insert(slot, std::make_unique<T>(std::forward<Args>(args)...));
  }
  void Delete(int index) { FSlots.erase(FSlots.begin() + Checked(index)); }
  void Clear() { FSlots.clear(); }

  int Count() const { return static_cast<int>(FSlots.size()); }
  bool empty() const { return FSlots.empty(); }

  T& operator[](int index) { return *FSlots[Checked(index)]; }
  const T& operator[](int index) const { return *FSlots[Checked(index)]; }
  T& Last() { return (*this)[Count() - 1]; }
  const T& Last() const { return (*this)[Count() - 1]; }

  iterator begin() { return iterator(FSlots.begin()); }
  iterator end() { return iterator(FSlots.end()); }
  const_iterator begin() const { return const_iterator(FSlots.begin()); }
  const_iterator end() const { return const_iterator(FSlots.end()); }

 private:
  int Checked(int index) const {
    if (index < 0 || index >= Count()) throw EListError(index);
    return index;
  }

  Slots FSlots;
};

}  // namespace orsel
