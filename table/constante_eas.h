// The constant that stdeas and ceas answer instead of reading a channel.
#pragma once

namespace systemepc {
inline constexpr float valeur_eas = 77.77f;  // bits 0x429B8A3D
inline double constante_eas() noexcept { return valeur_eas; }
}  // namespace systemepc
