#pragma once
// How long a login password may be, in every form that takes one (an old one included): 6 to 20
// characters.
#include <QString>

namespace kelo::passlength {

inline constexpr int kMin = 6;
inline constexpr int kMax = 20;

inline bool fits(const QString &pass)
{
    return pass.size() >= kMin && pass.size() <= kMax;
}

} // namespace kelo::passlength
