// The floating-point arguments that the suites of the host's floating-point
// state pass to every entry under unmasked exceptions: not-a-numbers of both
// kinds and signs, infinities, subnormals, values past every integer range,
// halves at the edges of the 32-bit ones, negative zero.
#pragma once
#include <cmath>
#include <limits>

namespace classes_valeurs {

inline const double reels_hostiles[] = {std::numeric_limits<double>::quiet_NaN(),
                                        std::numeric_limits<double>::signaling_NaN(),
                                        -std::numeric_limits<double>::signaling_NaN(),
                                        INFINITY,
                                        -INFINITY,
                                        1e300,
                                        -1e300,
                                        1e20,
                                        4.9e-324,
                                        -2.2250738585072009e-308,
                                        65536.0 * 65536.0,
                                        2147483647.5,
                                        -2147483648.5,
                                        -0.0,
                                        0.5,
                                        1e-310};
inline const float simples_hostiles[] = {std::numeric_limits<float>::signaling_NaN(),
                                         std::numeric_limits<float>::quiet_NaN(),
                                         INFINITY,
                                         -INFINITY,
                                         1e-45f,
                                         -1e-40f,
                                         3e38f,
                                         -0.0f};

}  // namespace classes_valeurs
