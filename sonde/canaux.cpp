// The channels of a library, found by asking for names until the empty one (sonde/canaux.h).
#include "sonde/canaux.h"

#include "sonde/choix_entree.h"
#include "sonde/erreur.h"
#include "sonde/textes.h"

namespace sonde {

// `e` is declared before `fonction` and so is set first, which the lookup through e->nom needs. A
// library without the entry is refused here, before any call.
appel_base::appel_base(const bibliotheque& b, std::string_view operation)
    : e(&choisir_entree("base", operation)), fonction(b.exiger(e->nom)) {}

resultat appel_base::operator()(std::uint16_t n) const {
    std::vector<argument_lu> a;
    // Base entries take the channel, when they take anything, as a 16-bit integer.
    if (e->nb_arguments == 1) a.emplace_back().entier = n;
    // The vector has one element or none. Should a base entry want more, appeler refuses the
    // count.
    return appeler(*e, fonction, a);
}

std::vector<canaux_nature> trouver_canaux(const bibliotheque& b) {
    std::vector<std::pair<appel_base, appel_base>> appels;
    for (const auto& s : natures_canal) appels.emplace_back(appel_base(b, s.nommer), appel_base(b, s.lire));
    std::vector<canaux_nature> trouves;
    for (std::size_t k = 0; k < std::size(natures_canal); ++k) {
        const auto& [nommer, lire] = appels[k];
        canaux_nature c{&natures_canal[k], lire, {}};
        for (std::uint32_t n = 0; n <= 0xFFFF; ++n) {
            const auto nom = nommer(static_cast<std::uint16_t>(n));
            const auto sans_valeur = [&] { return lire(static_cast<std::uint16_t>(n)).valeur_erreur; };
            if (nom.valeur_erreur && (!natures_canal[k].acquisition || sans_valeur())) break;
            c.canaux.push_back({static_cast<std::uint16_t>(n), nom.valeur_erreur ? "(no name)" : nom.afficher()});
        }
        trouves.push_back(std::move(c));
    }
    return trouves;
}

std::optional<bool> voyant(const std::optional<voyants>& v, std::uint16_t sortie_binaire) {
    if (!v) return std::nullopt;
    switch (sortie_binaire) {
        case 0: return v->majuscules;
        case 1: return v->numerique;
        case 2: return v->defilement;
        default: return std::nullopt;
    }
}

std::string_view en_clair(std::optional<bool> allume) { return !allume ? "unknown" : *allume ? "on" : "off"; }

std::string_view valeur_voyant(std::optional<bool> allume) { return !allume ? "" : *allume ? "1" : "0"; }

std::string designation::texte() const {
    return std::string(nature ? nature->lire : "light") + ":" + nombre(std::uint64_t{n});
}

bool designation::binaire() const { return !nature || nature->lire == "eb" || nature->lire == "rsb"; }

std::optional<std::string_view> nature_de(std::string_view texte) {
    const auto deux_points = texte.find(':');
    if (deux_points == std::string_view::npos) return std::nullopt;
    return texte.substr(0, deux_points);
}

designation lire_designation(std::string_view texte) {
    const auto refuser = [&](std::string_view pourquoi) {
        throw erreur_usage("channel '" + std::string(texte) + "' " + std::string(pourquoi));
    };
    const auto nature = nature_de(texte);
    if (!nature) refuser("is not KIND:N (KIND " + std::string(natures_designables) + ")");
    designation d{nullptr, 0};
    for (const auto& s : natures_canal)
        if (s.lire == *nature) d.nature = &s;
    if (!d.nature && *nature != "light")
        refuser("is not KIND:N: KIND is " + std::string(natures_designables) + ", not '" + std::string(*nature) + "'");
    const std::string_view n = texte.substr(nature->size() + 1);
    if (!lire_tout(n, d.n))
        refuser("is not KIND:N: N is a channel number from 0 to " +
                nombre(systemepc::table::sortes::plus_grand(systemepc::table::sortes::classe::entier16)));
    if (!d.nature && d.n >= std::size(noms_voyants)) refuser("is no light: the lights are light:0 to light:2");
    return d;
}

canal_designe::canal_designe(const bibliotheque& b, designation d) : d(d) {
    if (!d.nature) {
        nom = noms_voyants[d.n];
        return;
    }
    lire_.emplace(b, d.nature->lire);
    const auto n = appel_base(b, d.nature->nommer)(d.n);
    if (n.valeur_erreur && (*lire_)(d.n).valeur_erreur)
        throw erreur("channel '" + d.texte() + "' has neither a name nor a value in this library");
    if (!n.valeur_erreur) nom = n.afficher();
}

std::string canal_designe::lire(const std::optional<voyants>& v) const {
    // A light's value comes from the caller's `v`, so all lights of a row show the same moment.
    return lire_ ? (*lire_)(d.n).afficher() : std::string(valeur_voyant(voyant(v, d.n)));
}

}  // namespace sonde
