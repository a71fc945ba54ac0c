// The channels a library has, found as a host finds them: by asking for
// names with increasing numbers until the empty name.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sonde/appels.h"
#include "sonde/bibliotheque.h"
#include "sonde/systeme.h"

namespace sonde {

// A base entry of the library, called with a channel number when it takes one.
struct appel_base {
    const entree* e;
    adresse_entree fonction;

    appel_base(const bibliotheque& b, std::string_view operation);
    resultat operator()(std::uint16_t n = 0) const;
};

struct nature_canal {
    std::string_view titre, nommer, lire;
    bool acquisition;  // an input: may answer a value past its last name
};

inline constexpr nature_canal natures_canal[] = {
    {"Analog inputs, integer", "nea", "ea", true},
    {"Analog inputs, real", "nead", "ead", true},
    {"Analog output, integer", "nsa", "rsa", false},
    {"Analog output, real", "nsad", "rsad", false},
    {"Binary inputs", "neb", "eb", true},
    {"Binary outputs", "nsb", "rsb", false},
};

struct canal {
    std::uint16_t n;
    std::string nom;  // "(no name)" for an input with a value and no name
};

struct canaux_nature {
    const nature_canal* nature;
    appel_base lire;
    std::vector<canal> canaux;
};

// Every kind in the order of natures_canal; every entry needed is looked up
// before any is called, so a library lacking one is refused whole.
std::vector<canaux_nature> trouver_canaux(const bibliotheque& b);

// The three lights are binary outputs 0, 1 and 2.
inline constexpr std::string_view noms_voyants[] = {"Caps Lock", "Num Lock", "Scroll Lock"};
std::optional<bool> voyant(const std::optional<voyants>& v, std::uint16_t sortie_binaire);
std::string_view en_clair(std::optional<bool> allume);  // "on", "off" or "unknown"
// A light as a channel's value: "1", "0", or the empty text when the system cannot tell.
std::string_view valeur_voyant(std::optional<bool> allume);

// A channel as record, watch and read name it, KIND:N: KIND the reading
// operation of one of natures_canal (ea, ead, eb, rsa, rsad, rsb) or light,
// the lights as the system sees them (0 to 2).
inline constexpr std::string_view natures_designables = "ea, ead, eb, rsa, rsad, rsb or light";
struct designation {
    const nature_canal* nature;  // null for a light
    std::uint16_t n;
    std::string texte() const;  // "ead:2", "light:1"
    bool binaire() const;       // eb, rsb and the lights: drawn as steps
};
// erreur_usage when the text is no KIND:N, N from 0 to 65535 (0 to 2 for a light).
designation lire_designation(std::string_view texte);
// A designated channel of a library: its name there (a light's own), and its
// value as sonde shows it.
class canal_designe {
public:
    // erreur when the library has neither a name nor a value for it.
    canal_designe(const bibliotheque& b, designation d);
    designation d;
    std::string nom;  // empty when the channel has none
    // The number; for a light "1", "0" or "", from `v`, read once for a row.
    std::string lire(const std::optional<voyants>& v) const;

private:
    std::optional<appel_base> lire_;  // none for a light
};

// The KIND of a KIND:N text, when it is one (the rest unchecked).
std::optional<std::string_view> nature_de(std::string_view texte);

}  // namespace sonde
