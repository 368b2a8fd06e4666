// A small set of enumeration values, one bit a member (enumerations up to 32 members).
#pragma once

#include <cstdint>
#include <initializer_list>

namespace host {

// Holds a set as one 32-bit word in which a member's bit is its enumerator's numeric value, so
// copying, comparing and combining sets are plain integer operations.
template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> members) {
    for (E m : members) Include(m);
  }
  // Takes the bits unchecked: one that matches no enumerator still counts in Empty and ==.
  static constexpr TSet FromBits(std::uint32_t bits) {
    TSet s;
    s.Bits_ = bits;
    return s;
  }

  constexpr bool Contains(E m) const { return (Bits_ & Bit(m)) != 0; }
  constexpr void Include(E m) { Bits_ |= Bit(m); }
  constexpr void Exclude(E m) { Bits_ &= ~Bit(m); }
  constexpr bool Empty() const { return Bits_ == 0; }
  constexpr std::uint32_t Bits() const { return Bits_; }
  // For bits 0b011 and 0b110, + gives 0b111, - gives 0b001 and * gives 0b010.
  constexpr TSet operator+(TSet o) const { return FromBits(Bits_ | o.Bits_); }
  constexpr TSet operator-(TSet o) const { return FromBits(Bits_ & ~o.Bits_); }
  constexpr TSet operator*(TSet o) const { return FromBits(Bits_ & o.Bits_); }
  friend constexpr bool operator==(TSet, TSet) = default;

 private:
  // The enumerator's value must be 0 to 31; a wider shift is undefined.
  static constexpr std::uint32_t Bit(E m) { return std::uint32_t{1} << static_cast<unsigned>(m); }
  std::uint32_t Bits_ = 0;
};

}  // namespace host
