#pragma once
// std::bit_cast by the compiler's built-in, which GCC and Clang have also
// where the standard library lacks std::bit_cast (the page's libc++).

#include <type_traits>

namespace korvane {

template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To
    BitCast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace korvane
