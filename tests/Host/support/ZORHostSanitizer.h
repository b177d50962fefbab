// ZORHostSanitizer.h
//
// ZOR_HOST_UNDER_ASAN is 1 when the tests are built with AddressSanitizer
// (g++ or clang), whose shadow memory and quarantine change what a run of
// the host takes: the tests that bound the host's memory set their limits
// by it.
#ifndef ZORHostSanitizer_H
#define ZORHostSanitizer_H

#if defined(__SANITIZE_ADDRESS__)
#define ZOR_HOST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZOR_HOST_UNDER_ASAN 1
#endif
#endif

#endif
