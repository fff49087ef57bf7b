#pragma once
// Whether this build runs under AddressSanitizer. gcc says so with __SANITIZE_ADDRESS__;
// clang (14 at least) only through __has_feature, so both are asked.

#if defined(__SANITIZE_ADDRESS__)
#define TG_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TG_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef TG_ADDRESS_SANITIZER
#define TG_ADDRESS_SANITIZER 0
#endif

namespace tg {

inline constexpr bool kAddressSanitizer = TG_ADDRESS_SANITIZER != 0;

}  // namespace tg
