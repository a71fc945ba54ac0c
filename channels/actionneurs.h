// The two actuators of the binary outputs: the keyboard lock indicators and
// the CD tray. Neither reports success or failure.
//
// The seam between the instrument and the system runs here, at these verbs,
// one file per system (actionneurs_windows.cpp, actionneurs_linux.cpp). What
// a file decides (on Windows: when to send a keystroke, how long to wait for
// it, one request at a time) stays in channels/, and only the system's calls
// go down to platform/ (platform/windows/services.h, platform/linux/): so the
// decisions build natively against the tests' stand-in of platform/ and are
// tested there, every call seen.
#pragma once

namespace systemepc::channels {

// Indicator 0 Caps Lock, 1 Num Lock, 2 Scroll Lock.
void voyant_clavier(unsigned indicateur, bool allume) noexcept;
void porte_cd(bool ouverte) noexcept;

}  // namespace systemepc::channels
