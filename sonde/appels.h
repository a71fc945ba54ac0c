// Calling any entry of the table through a function pointer of its own
// convention and types, and saying what the host received.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sonde/bibliotheque.h"
#include "table/catalogue.h"

namespace sonde {

using systemepc::table::catalogue::entree;

// An argument as the user wrote it, checked against its kind; the table
// says which member the entry takes. Pointer and text arguments point into
// it, so it must outlive the call.
struct argument_lu {
    std::uint32_t entier = 0;
    double reel = 0.0;
    float simple = 0.0f;
    std::string texte;
};

// erreur_usage when the text does not fit the kind; `role` ("channel", "value")
// names it in the message. Dummy arguments take no text: argument_lu{}.
// A text argument must be a number unless `texte_libre`, when it is passed
// as written whatever it holds.
argument_lu lire_argument(systemepc::table::sortes::argument sorte, std::string_view texte, std::string_view role,
                          bool texte_libre = false);

struct resultat {
    enum class forme { entier, reel, simple, texte } type;
    std::uint16_t entier = 0;
    double reel = 0.0;
    float simple = 0.0f;
    const char* texte = nullptr;

    // The operation's error value (777, -777.0 or the empty text, in the
    // entry's representation); a value written can equal it too.
    bool valeur_erreur = false;

    std::string afficher() const;  // the number, or the text in UTF-8
};

resultat appeler(const entree& e, adresse_entree fonction, const std::vector<argument_lu>& arguments);

// The call as the host makes it: "stdsadstr("0", "2.5")", "psad(0, &2.5)".
std::string appel_en_clair(const entree& e, const std::vector<argument_lu>& arguments);

}  // namespace sonde
