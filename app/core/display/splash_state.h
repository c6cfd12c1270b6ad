/*
 * Four states with the same index field, kept as separate types so the variant tells them apart:
 * SplashInitial and SplashLoading both holding 0 are unequal, while two SplashLoaded with the same
 * index are equal.
 */
#pragma once

#include <variant>

namespace zara {

// The states of SplashBloc.
struct SplashInitial
{
    int index = 0;
    friend bool operator==(const SplashInitial &, const SplashInitial &) = default;
};
struct SplashLoading
{
    int index = 0;
    friend bool operator==(const SplashLoading &, const SplashLoading &) = default;
};
struct SplashLoaded
{
    int index = 0;
    friend bool operator==(const SplashLoaded &, const SplashLoaded &) = default;
};
struct SplashError
{
    int index = 0;
    friend bool operator==(const SplashError &, const SplashError &) = default;
};
using SplashState = std::variant<SplashInitial, SplashLoading, SplashLoaded, SplashError>;

} // namespace zara
