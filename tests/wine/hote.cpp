#include "tests/wine/hote.h"

namespace sonde_hote {

HMODULE bibliotheque() {
    static const HMODULE module = LoadLibraryA("systemepc.dll");
    if (!module) throw std::runtime_error("systemepc.dll cannot be loaded");
    return module;
}

const systemepc::catalogue::entree* decrire(std::string_view nom) {
    for (const auto& e : systemepc::catalogue::entrees)
        if (e.nom == nom) return &e;
    return nullptr;
}

entree::entree(std::string_view nom)
    : description(*decrire(nom)),
      adresse(reinterpret_cast<const void*>(GetProcAddress(bibliotheque(), std::string(nom).c_str()))) {
    if (!adresse) throw std::runtime_error("missing entry " + std::string(nom));
}

namespace {

void empiler(pile& p, const argument& a) {
    if (auto m = std::get_if<std::uint32_t>(&a)) p.mot(*m);
    else if (auto x = std::get_if<double>(&a)) p.reel(*x);
    else if (auto s = std::get_if<float>(&a)) p.simple(*s);
    else p.pointeur(std::get<const void*>(a));
}

std::uint32_t mot_de(const argument& a) {
    if (auto m = std::get_if<std::uint32_t>(&a)) return *m;
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(std::get<const void*>(a)));
}

}  // namespace

resultat entree::appeler(const std::vector<argument>& arguments, const etat_flottant& f) const {
    const auto& d = description;
    if (static_cast<int>(arguments.size()) != d.nb_arguments) throw std::logic_error("argument count");
    registres r;
    pile p;
    namespace so = systemepc::sortes;
    using abi = systemepc::abi::i386;
    if (d.convention == systemepc::catalogue::convention::registre) {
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
    return sonde_hote::appeler(adresse, r, p, f);
}

std::vector<argument> arguments_ordinaires(const systemepc::catalogue::entree& e) {
    static const double zero = 0.0;
    std::vector<argument> a;
    for (int i = 0; i < e.nb_arguments; ++i) {
        const auto k = e.arguments[i];
        using systemepc::sortes::argument;
        using systemepc::sortes::classe;
        switch (systemepc::sortes::classe_de(k)) {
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

}  // namespace sonde_hote
