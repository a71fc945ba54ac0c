// The two actuators of the binary outputs: the keyboard lock indicators and
// the CD tray. Neither reports success or failure.
#pragma once

namespace systemepc {

// Indicator 0 Caps Lock, 1 Num Lock, 2 Scroll Lock.
void voyant_clavier(unsigned indicateur, bool allume) noexcept;
void porte_cd(bool ouverte) noexcept;

}  // namespace systemepc
