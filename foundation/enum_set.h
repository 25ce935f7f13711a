#pragma once

#include <cstdint>
#include <initializer_list>

namespace orsel {

// A set of the members of one enumeration: a mask in which each member's ordinal is its bit number.
template <class Enum, class Mask = uint32_t>
class EnumSet {
 public:
  constexpr EnumSet() = default;
  constexpr EnumSet(std::initializer_list<Enum> members) {
    for (const Enum member : members) Set(member);
  }

  constexpr bool Contains(Enum member) const { return (FMask & Bit(member)) != 0; }
  constexpr bool empty() const { return FMask == 0; }
  constexpr Mask Bits() const { return FMask; }

  // Adds the member, or with `present` false removes it.
  constexpr void Set(Enum member, bool present = true) {
    FMask = static_cast<Mask>(present ? FMask | Bit(member) : FMask & ~Bit(member));
  }

  friend constexpr bool operator==(EnumSet, EnumSet) = default;

 private:
  static constexpr Mask Bit(Enum member) { return static_cast<Mask>(Mask{1} << static_cast<int>(member)); }

  Mask FMask = 0;
};

}  // namespace orsel
