// The test host of the DLL of its size: entries called in their own conventions (tests/wine/hote.h).
#include "tests/wine/hote.h"

namespace hote_wine {

namespace so = systemepc::table::sortes;

// Finds an entry of the DLL by name, places a test's arguments where that entry's convention
// expects them, makes the call and reports the state that came back. Constructing an entree pairs
// the table's description with the exported address; entree::appeler reads that description to
// fill the registers (and, on 32-bit x86, the stack words) and hands them to the lower-level
// appeler. On x86-64 a vectored exception handler reaches the call in progress through one
// process-wide pointer, so calls must neither nest nor overlap between threads.
HMODULE bibliotheque() {
    // The first call settles the outcome: a failed load leaves null in the static, so later calls
    // throw again without retrying.
    static const HMODULE module = LoadLibraryA("systemepc.dll");
    if (!module) throw std::runtime_error("systemepc.dll cannot be loaded");
    return module;
}

const systemepc::table::catalogue::entree* decrire(std::string_view nom) {
    for (const auto& e : systemepc::table::catalogue::entrees)
        if (e.nom == nom) return &e;
    return nullptr;
}

entree::entree(std::string_view nom) : entree(bibliotheque(), nom) {}

// GetProcAddress needs a terminated name, which a string_view does not promise, hence the
// std::string copy.
entree::entree(HMODULE module, std::string_view nom)
    : description(*decrire(nom)),
      adresse(reinterpret_cast<const void*>(GetProcAddress(module, std::string(nom).c_str()))) {
    if (!adresse) throw std::runtime_error("missing entry " + std::string(nom));
}

namespace {

// Takes only the integer and pointer alternatives; a double or float makes std::get throw
// std::bad_variant_access.
std::uint32_t mot_de(const argument& a) {
    if (auto m = std::get_if<std::uint32_t>(&a)) return *m;
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(std::get<const void*>(a)));
}

}  // namespace

#if defined(__i386__)

// The mode sits in bits 10 and 11 of the control word: m = 2 gives 0x0B7F. MXCSR stays at nearest.
etat_flottant arrondi(int m) { return {static_cast<std::uint16_t>(0x037F | m << 10), 0x1F80}; }

namespace {

void empiler(pile& p, const argument& a) {
    if (auto m = std::get_if<std::uint32_t>(&a)) p.mot(*m);
    else if (auto x = std::get_if<double>(&a)) p.reel(*x);
    else if (auto s = std::get_if<float>(&a)) p.simple(*s);
    else p.pointeur(std::get<const void*>(a));
}

}  // namespace

resultat entree::appeler(const std::vector<argument>& arguments, const etat_flottant& f) const {
    const auto& d = description;
    if (static_cast<int>(arguments.size()) != d.nb_arguments) throw std::logic_error("argument count");
    registres r;
    pile p;
    using abi = systemepc::table::abi::i386;
    if (d.convention == systemepc::table::catalogue::convention::registre) {
        std::uint32_t* suivant[] = {&r.eax, &r.edx, &r.ecx};
        int n = 0;
        for (int i = 0; i < d.nb_arguments; ++i)
            if (!abi::sur_la_pile_en_registre(so::classe_de(d.arguments[i]))) *suivant[n++] = mot_de(arguments[i]);
        // Pushed in declaration order: the last lies next to the return address.
        for (int i = d.nb_arguments - 1; i >= 0; --i)
            if (abi::sur_la_pile_en_registre(so::classe_de(d.arguments[i]))) empiler(p, arguments[i]);
    } else {
        for (int i = 0; i < d.nb_arguments; ++i) empiler(p, arguments[i]);
    }
    return hote_wine::appeler(adresse, r, p, f);
}

#elif defined(__x86_64__)

// 3 - m differs from m in every mode, so the two units cannot agree: m = 1 gives MXCSR 0x3F80
// (down) and control word 0x0A7F (up).
etat_flottant arrondi(int m) {
    return {static_cast<std::uint16_t>(0x027F | (3 - m) << 10), static_cast<std::uint32_t>(0x1F80 | m << 13)};
}

extern "C" char appel_reprise[];
extern "C" std::uint64_t appel_pile_avant;

namespace {

constexpr std::uint64_t dechets_hauts = 0x5A5A5A5A00000000;

// Null outside a call, which makes the handler pass on exceptions raised elsewhere. Volatile, so
// that the stores around the call are really made.
appel_brut* volatile appel_en_cours = nullptr;

// A floating-point exception delivered in the callee: noted, and the call
// ended as if it had returned, every exception masked again.
LONG CALLBACK exception_flottante(EXCEPTION_POINTERS* e) {
    const DWORD code = e->ExceptionRecord->ExceptionCode;
    const bool flottante = (code >= STATUS_FLOAT_DENORMAL_OPERAND && code <= STATUS_FLOAT_UNDERFLOW) ||
                           code == STATUS_FLOAT_MULTIPLE_FAULTS || code == STATUS_FLOAT_MULTIPLE_TRAPS;
    if (!flottante || !appel_en_cours) return EXCEPTION_CONTINUE_SEARCH;
    appel_en_cours->exception = code;
    CONTEXT& c = *e->ContextRecord;
    // Resuming at the faulting instruction would fault again; the callee's frames are abandoned,
    // so the stack pointer has to be put back together with the instruction pointer.
    c.Rip = reinterpret_cast<DWORD64>(appel_reprise);
    c.Rsp = appel_pile_avant;
    // The context holds MXCSR twice, and both copies are set alike. Clearing the x87 status word
    // drops a pending exception, which the next waiting x87 instruction would otherwise deliver.
    c.MxCsr = c.FltSave.MxCsr = 0x1F80;
    c.FltSave.StatusWord = 0;
    return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

resultat appeler(const void* fonction, const registres& r, bool resultat_simple, const etat_flottant& f) {
    static const PVOID gestionnaire = AddVectoredExceptionHandler(1, exception_flottante);
    if (!gestionnaire) throw std::runtime_error("no exception handler");
    appel_brut a{};
    a.fonction = fonction;
    std::memcpy(a.entiers, r.entiers, sizeof a.entiers);
    std::memcpy(a.flottants, r.flottants, sizeof a.flottants);
    a.cw_hote = f.cw;
    a.mxcsr_hote = f.mxcsr;
    appel_en_cours = &a;
    appeler_brut(&a);
    appel_en_cours = nullptr;
    int profondeur = 0;
    // Counts the registers not tagged empty: 0xFFFF gives a depth of 0, 0x3FFF a depth of 1.
    for (int i = 0; i < 8; ++i) profondeur += ((a.etiquettes_x87 >> 2 * i) & 3) != 3;
    resultat res{a.rax,
                 0,
                 static_cast<int>(a.octets_retires),
                 a.registres_preserves != 0,
                 a.cw_avant,
                 a.cw_sortie,
                 a.statut_x87,
                 a.mxcsr_sortie,
                 profondeur,
                 a.exception,
                 0.0L,
                 a.xmm0};
    // Widening to long double can quieten a signalling NaN, so tests that compare bits need the
    // raw copy in res.xmm0.
    if (resultat_simple) {
        float s;
        std::memcpy(&s, &a.xmm0, sizeof s);
        res.flottant = s;
    } else {
        double x;
        std::memcpy(&x, &a.xmm0, sizeof x);
        res.flottant = x;
    }
    return res;
}

resultat entree::appeler(const std::vector<argument>& arguments, const etat_flottant& f) const {
    const auto& d = description;
    if (static_cast<int>(arguments.size()) != d.nb_arguments) throw std::logic_error("argument count");
    using abi = systemepc::table::abi::x86_64;
    registres r;
    for (int i = 0; i < d.nb_arguments; ++i) {
        const so::classe c = so::classe_de(d.arguments[i]);
        if (abi::en_registre_flottant(c)) {
            auto& x = r.flottants[i];
            x[1] = dechets_hauts | dechets;
            if (auto v = std::get_if<double>(&arguments[i])) {
                std::memcpy(&x[0], v, sizeof *v);
            } else {
                std::uint32_t bits;
                std::memcpy(&bits, &std::get<float>(arguments[i]), sizeof bits);
                x[0] = dechets_hauts | bits;
            }
        } else if (c == so::classe::entier16 || c == so::classe::entier32) {
            r.entiers[i] = dechets_hauts | mot_de(arguments[i]);
        } else {
            r.entiers[i] = reinterpret_cast<std::uintptr_t>(std::get<const void*>(arguments[i]));
        }
    }
    return hote_wine::appeler(adresse, r, so::classe_de(d.resultat) == so::classe::simple, f);
}

#endif

std::vector<argument> arguments_ordinaires(const systemepc::table::catalogue::entree& e) {
    static const double zero = 0.0;
    std::vector<argument> a;
    for (int i = 0; i < e.nb_arguments; ++i) {
        const auto k = e.arguments[i];
        using systemepc::table::sortes::argument;
        using systemepc::table::sortes::classe;
        switch (systemepc::table::sortes::classe_de(k)) {
            case classe::entier16: a.emplace_back(std::uint32_t{dechets}); break;
            case classe::entier32: a.emplace_back(std::uint32_t{12345}); break;
            case classe::simple: a.emplace_back(0.0f); break;
            case classe::pointeur_reel:
            case classe::pointeur_simple: a.emplace_back(static_cast<const void*>(&zero)); break;
            case classe::texte: a.emplace_back(static_cast<const void*>("0")); break;
            case classe::reel: a.emplace_back(k == argument::muet_reel ? 1e300 : 0.0); break;
        }
    }
    return a;
}

}  // namespace hote_wine
