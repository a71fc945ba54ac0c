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
    if (d.convention == "registre") {
        std::uint32_t* suivant[] = {&r.eax, &r.edx, &r.ecx};
        int n = 0;
        for (int i = 0; i < d.nb_arguments; ++i)
            if (!d.sur_la_pile_en_registre[i]) *suivant[n++] = mot_de(arguments[i]);
        // Pushed in declaration order: the last lies next to the return address.
        for (int i = d.nb_arguments - 1; i >= 0; --i)
            if (d.sur_la_pile_en_registre[i]) empiler(p, arguments[i]);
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
        if (k == "canal" || k == "valeur") a.emplace_back(std::uint32_t{dechets});
        else if (k == "muet") a.emplace_back(std::uint32_t{12345});
        else if (k == "simple") a.emplace_back(0.0f);
        else if (k == "adresse") a.emplace_back(static_cast<const void*>(&zero));
        else if (k.ends_with("texte")) a.emplace_back(static_cast<const void*>("0"));
        else if (k == "muet_reel") a.emplace_back(1e300);
        else a.emplace_back(0.0);
    }
    return a;
}

}  // namespace sonde_hote
