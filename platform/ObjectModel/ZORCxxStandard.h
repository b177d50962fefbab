// ZORCxxStandard.h
//
// The C++ standard that a program needs to include the SDK's headers: C++17
// or later. Every public header of the library and of the framework layer
// includes this one before anything else, so that a program compiled with an
// older standard stops here, at one error that names the standard, instead of
// somewhere deep inside a header:
//
//   g++ -std=c++14 -c my-host.cpp
//   ZORCxxStandard.h: error: #error "ZORPLMCompassBaseLight needs C++17 or later (-std=c++17)"
//
// The libraries themselves are built with C++20; none of it shows in the
// headers. ZOR_CXX_STANDARD is the value of __cplusplus that the headers need.
#ifndef ZORCxxStandard_H
#define ZORCxxStandard_H

#define ZOR_CXX_STANDARD 201703L

#if !defined(__cplusplus) || __cplusplus < ZOR_CXX_STANDARD
#error "ZORPLMCompassBaseLight needs C++17 or later (-std=c++17)"
// The compilation fails already; the C++17 of the headers that follow would
// only add warnings (errors under -Werror) that say the same thing again.
#pragma GCC diagnostic ignored "-Wc++17-extensions"
#endif

#endif
