#pragma once
// The browser build's bridge over the gaps of Debian's emscripten libc++ (13), which predates
// parts of C++20 that the code uses. Force-included by cmake/web.cmake into every file of that
// build only; the desktop's library has all of these.
#ifdef __cplusplus
#include <version>

// <coroutine> is still <experimental/coroutine>: the same machinery under std::experimental
// (cmake/web/include/coroutine leads the name here).
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#include <cstring>
#include <type_traits>
#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#include <algorithm>
#include <iterator>
#include <ranges>
#include <utility>
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std::ranges {
// ranges::equal for sized ranges of comparable elements, as the code uses it.
inline constexpr struct {
    template <class A, class B>
    constexpr bool operator()(A&& a, B&& b) const {
        return std::equal(std::begin(a), std::end(a), std::begin(b), std::end(b));
    }
} equal{};
}  // namespace std::ranges
#endif
#endif
