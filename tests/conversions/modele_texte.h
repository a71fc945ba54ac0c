// Independent model of the text syntax, used as the oracle of
// texte_vers_nombre by the tests and the fuzz target: a table-driven state
// machine decides whether the text is well formed and which mantissa digits
// were read; glibc's correctly rounded strtod supplies the value.
#pragma once
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace modele {

enum etat { debut, signe, entier, point, fraction, lettre_e, signe_e, chiffres_e, rompu };

inline etat suivant(etat e, unsigned char c) {
    const bool chiffre = c >= '0' && c <= '9';
    const bool lettre = c == 'e' || c == 'E';
    const bool plus_moins = c == '+' || c == '-';
    switch (e) {
        case debut:
            if (c == ' ') return debut;
            if (plus_moins) return signe;
            [[fallthrough]];
        case signe:
            if (chiffre) return entier;
            if (c == '.') return point;
            return lettre ? lettre_e : rompu;
        case entier:
            if (chiffre) return entier;
            if (c == '.') return point;
            return lettre ? lettre_e : rompu;
        case point:
        case fraction:
            if (chiffre) return fraction;
            return lettre ? lettre_e : rompu;
        case lettre_e:
            if (plus_moins) return signe_e;
            [[fallthrough]];
        case signe_e:
        case chiffres_e: return chiffre ? chiffres_e : rompu;
        case rompu: break;
    }
    return rompu;
}

inline bool final_accepte(etat e) { return e == debut || e == entier || e == fraction || e == chiffres_e; }

struct lecture {
    bool bien_forme;
    std::string chiffres;  // mantissa digits read before the break or the end
    std::string nombre;    // the text from its sign on, for strtod
    bool negatif;
};

inline lecture lire(std::string_view t) {
    lecture l{true, {}, {}, false};
    etat e = debut;
    std::size_t i = 0, depart = 0;
    for (; i < t.size(); ++i) {
        const etat n = suivant(e, static_cast<unsigned char>(t[i]));
        if (n == rompu) break;
        if (n == signe) l.negatif = t[i] == '-';
        if (e == debut && n != debut) depart = i;
        if (n == entier || n == fraction) l.chiffres += t[i];
        e = n;
    }
    l.bien_forme = i == t.size() && final_accepte(e);
    if (l.bien_forme && e != debut) l.nombre = std::string(t.substr(depart));
    return l;
}

// The value texte_vers_nombre must give for t (no NUL inside t).
inline double attendu(std::string_view t) {
    const lecture l = lire(t);
    const bool un_chiffre_non_nul = l.chiffres.find_first_not_of('0') != std::string::npos;
    if (!l.bien_forme) return un_chiffre_non_nul ? std::strtod(l.chiffres.c_str(), nullptr) : 0.0;
    if (!un_chiffre_non_nul) return l.negatif ? -0.0 : 0.0;
    return std::strtod(l.nombre.c_str(), nullptr);
}

}  // namespace modele
