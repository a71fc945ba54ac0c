// The platform layer over the Windows API.
#include "platform/plateforme.h"
#include "platform/windows/services.h"

#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <cstring>

// The protected read (lecture_protegee.S) and its exception handler: a fault
// on reading resumes at the read's end with the exception's code and address.
extern "C" {
DWORD systemepc_copier_protege(const void* source, void* destination, std::size_t taille, const void** fautive);
extern char systemepc_reprise_lecture[];

EXCEPTION_DISPOSITION systemepc_gestionnaire_lecture(EXCEPTION_RECORD* e, void* cadre, CONTEXT* c, void*) {
    if (e->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) return ExceptionContinueSearch;
    switch (e->ExceptionCode) {
        case EXCEPTION_ACCESS_VIOLATION:
        case STATUS_GUARD_PAGE_VIOLATION:
        case EXCEPTION_IN_PAGE_ERROR: break;
        default: return ExceptionContinueSearch;
    }
    const ULONG_PTR adresse = e->NumberParameters >= 2 ? e->ExceptionInformation[1] : 0;
#if defined(_WIN64)
    (void)cadre;
    c->Rax = e->ExceptionCode;
    c->R10 = adresse;
    c->Rip = reinterpret_cast<DWORD64>(systemepc_reprise_lecture);
#else
    c->Eax = e->ExceptionCode;
    c->Edx = adresse;
    c->Esp = reinterpret_cast<DWORD>(cadre);
    c->Eip = reinterpret_cast<DWORD>(systemepc_reprise_lecture);
#endif
    return ExceptionContinueExecution;
}
}

namespace systemepc::platform {
namespace {

std::uint32_t lire_lignee() noexcept {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;  // 148
    static_assert(sizeof(OSVERSIONINFOA) == 148);
    return GetVersionExA(&version) ? version.dwPlatformId : 0;
}

std::uint32_t lignee = 0;

// The threads' blocks: one TLS index for the library and a heap of its own,
// both taken on the first need of any thread (the first to finish keeps its
// own, a thread that lost the race gives its back), so that a load that
// calls nothing takes nothing. A thread's block goes back when the thread
// ends; destroying the heap at unload gives back those of the threads still
// running, and freeing the index clears it in them.
std::atomic<DWORD> indice_fils{TLS_OUT_OF_INDEXES};
std::atomic<HANDLE> tas_fils{nullptr};

DWORD prendre_indice() noexcept {
    DWORD i = indice_fils.load(std::memory_order_acquire);
    if (i != TLS_OUT_OF_INDEXES) return i;
    const DWORD nouveau = TlsAlloc();
    if (nouveau == TLS_OUT_OF_INDEXES) return nouveau;
    if (indice_fils.compare_exchange_strong(i, nouveau, std::memory_order_acq_rel)) return nouveau;
    TlsFree(nouveau);
    return i;
}

HANDLE prendre_tas() noexcept {
    HANDLE t = tas_fils.load(std::memory_order_acquire);
    if (t) return t;
    HANDLE nouveau = HeapCreate(0, 0, 0);
    if (!nouveau) return nullptr;
    if (tas_fils.compare_exchange_strong(t, nouveau, std::memory_order_acq_rel)) return nouveau;
    HeapDestroy(nouveau);
    return t;
}

void* creer_bloc(DWORD indice) noexcept {
    HANDLE tas = prendre_tas();
    if (!tas) return nullptr;
    void* bloc = HeapAlloc(tas, HEAP_ZERO_MEMORY, taille_memoire_du_fil);
    if (bloc && !TlsSetValue(indice, bloc)) {
        HeapFree(tas, 0, bloc);
        return nullptr;
    }
    return bloc;
}

void rendre_bloc() noexcept {
    const DWORD indice = indice_fils.load(std::memory_order_acquire);
    if (indice == TLS_OUT_OF_INDEXES) return;
    if (void* bloc = TlsGetValue(indice)) {
        HeapFree(tas_fils.load(std::memory_order_acquire), 0, bloc);
        TlsSetValue(indice, nullptr);
    }
}

void rendre_tout() noexcept {
    if (HANDLE tas = tas_fils.exchange(nullptr)) HeapDestroy(tas);
    const DWORD indice = indice_fils.exchange(TLS_OUT_OF_INDEXES);
    if (indice != TLS_OUT_OF_INDEXES) TlsFree(indice);
}

}  // namespace

void* memoire_du_fil() noexcept {
    // The host's last error is the host's: TlsGetValue clears it.
    const DWORD erreur = GetLastError();
    void* bloc = nullptr;
    const DWORD indice = prendre_indice();
    if (indice != TLS_OUT_OF_INDEXES) {
        bloc = TlsGetValue(indice);
        if (!bloc) bloc = creer_bloc(indice);
    }
    SetLastError(erreur);
    return bloc;
}

heure_locale lire_heure_locale() noexcept {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

std::uint32_t lignee_windows() noexcept { return lignee; }

std::uint16_t lire_etat_touche(std::uint8_t code) noexcept { return static_cast<std::uint16_t>(GetKeyState(code)); }

bool lire_etat_clavier(etat_clavier& etat) noexcept { return GetKeyboardState(etat) != 0; }

void ecrire_etat_clavier(etat_clavier& etat) noexcept { SetKeyboardState(etat); }

std::uint32_t code_balayage(std::uint8_t code) noexcept { return MapVirtualKeyA(code, 0); }

void evenement_touche(std::uint8_t code, std::uint8_t scan, std::uint32_t drapeaux) noexcept {
    keybd_event(code, scan, drapeaux, 0);
}

void patienter(std::uint32_t millisecondes) noexcept { Sleep(millisecondes); }

std::uint32_t millisecondes() noexcept { return GetTickCount(); }

std::uint32_t commande_multimedia(const char* commande) noexcept {
    return mciSendStringA(commande, nullptr, 0, nullptr);
}

bool lire_memoire(const void* adresse, void* destination, std::size_t taille) noexcept {
    // Read under the protection of an exception handler: a fault costs the
    // dispatch, a readable value no more than the copy.
    const void* fautive = nullptr;
    const DWORD code = systemepc_copier_protege(adresse, destination, taille, &fautive);
    if (code == 0) return true;
    if (code == static_cast<DWORD>(STATUS_GUARD_PAGE_VIOLATION)) {
        // The system took the guard off the page it raised on: give it back.
        MEMORY_BASIC_INFORMATION page;
        DWORD avant;
        if (VirtualQuery(fautive, &page, sizeof page) == sizeof page)
            VirtualProtect(const_cast<void*>(fautive), 1, page.Protect | PAGE_GUARD, &avant);
    }
    return false;
}

}  // namespace systemepc::platform

// Loading reads the Windows lineage once and does nothing else of the
// library's own; a thread's end and unloading only give back the threads'
// blocks. When the process is ending, the system takes everything back.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD raison, LPVOID reserve) {
    namespace p = systemepc::platform;
    switch (raison) {
        case DLL_PROCESS_ATTACH: p::lignee = p::lire_lignee(); break;
        case DLL_THREAD_DETACH: p::rendre_bloc(); break;
        case DLL_PROCESS_DETACH:
            if (!reserve) p::rendre_tout();
            break;
    }
    return TRUE;
}
