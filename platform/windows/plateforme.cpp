// The platform layer over the Windows API.
#include "platform/plateforme.h"
#include "platform/windows/services.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstring>

namespace systemepc::plateforme {
namespace {

std::uint32_t lire_famille() noexcept {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;  // 148
    static_assert(sizeof(OSVERSIONINFOA) == 148);
    return GetVersionExA(&version) ? version.dwPlatformId : 0;
}

std::uint32_t famille = 0;

}  // namespace

heure_locale lire_heure_locale() noexcept {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

std::uint32_t famille_plateforme() noexcept { return famille; }

std::uint16_t lire_etat_touche(std::uint8_t code) noexcept {
    return static_cast<std::uint16_t>(GetKeyState(code));
}

bool lire_etat_clavier(etat_clavier& etat) noexcept { return GetKeyboardState(etat) != 0; }

void ecrire_etat_clavier(etat_clavier& etat) noexcept { SetKeyboardState(etat); }

std::uint32_t code_balayage(std::uint8_t code) noexcept { return MapVirtualKeyA(code, 0); }

void evenement_touche(std::uint8_t code, std::uint8_t scan, std::uint32_t drapeaux) noexcept {
    keybd_event(code, scan, drapeaux, 0);
}

std::uint32_t commande_multimedia(const char* commande) noexcept {
    return mciSendStringA(commande, nullptr, 0, nullptr);
}

bool lire_memoire(const void* adresse, void* destination, std::size_t taille) noexcept {
    // Every page the value spans must be committed and readable.
    constexpr DWORD lisible = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                              PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    const auto debut = reinterpret_cast<std::uintptr_t>(adresse);
    if (debut + taille < debut) return false;
    for (std::uintptr_t p = debut; p < debut + taille;) {
        MEMORY_BASIC_INFORMATION region;
        if (VirtualQuery(reinterpret_cast<const void*>(p), &region, sizeof region) != sizeof region) return false;
        if (region.State != MEM_COMMIT || !(region.Protect & lisible) || (region.Protect & PAGE_GUARD)) return false;
        p = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
    }
    std::memcpy(destination, adresse, taille);
    return true;
}

}  // namespace systemepc::plateforme

// Loading reads the platform family once and does nothing else of the library's own.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD raison, LPVOID) {
    if (raison == DLL_PROCESS_ATTACH) systemepc::plateforme::famille = systemepc::plateforme::lire_famille();
    return TRUE;
}
