// The table of entries against the list written out by hand beside the
// export checks (tests/exports/entrees_attendues.txt): same names, ordinals,
// conventions and kinds, and the stack bytes that 32-bit x86 makes of them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "table/abi.h"
#include "table/catalogue.h"

namespace systemepc::table {
namespace {

// What one line of the written list says about an entry; its name is the map key, so it is not
// repeated here. The defaults, ordinal 0 and -1 bytes, match no real entry.
struct attendue {
    int ordinal = 0;
    std::string convention, resultat;
    int octets_i386 = -1;
    std::vector<std::string> arguments;
};

// Reads name, ordinal, convention, result and byte count, then takes whatever words remain as
// argument kinds. Problems are reported with EXPECT, since ASSERT cannot be used in a function
// that returns a value. A list that cannot be opened therefore comes back empty and stops the test
// at its size check.
std::map<std::string, attendue> lire_liste() {
    std::ifstream f(SYSTEMEPC_ENTREES_ATTENDUES);
    EXPECT_TRUE(f) << SYSTEMEPC_ENTREES_ATTENDUES;
    std::map<std::string, attendue> liste;
    std::string ligne;
    while (std::getline(f, ligne)) {
        if (ligne.empty() || ligne[0] == '#') continue;
        std::istringstream mots(ligne);
        std::string nom;
        attendue a;
        mots >> nom >> a.ordinal >> a.convention >> a.resultat >> a.octets_i386;
        // Has to come before the argument loop, which ends by putting the stream in the failed
        // state.
        EXPECT_FALSE(mots.fail()) << ligne;
        for (std::string k; mots >> k;) a.arguments.push_back(k);
        // A repeated name keeps its first line and is reported.
        EXPECT_TRUE(liste.emplace(nom, a).second) << "twice: " << nom;
    }
    return liste;
}

TEST(ListeDesEntrees, LaTableDitCeQueLaListeEcrite) {
    const auto liste = lire_liste();
    // Fatal, because the set built from the list is dereferenced below and must not be empty.
    ASSERT_EQ(liste.size(), 111u);
    std::set<int> ordinaux;
    for (const auto& [nom, a] : liste) ordinaux.insert(a.ordinal);
    // 111 distinct integers with 1 as the smallest and 111 as the largest leave no gap in the
    // numbering.
    EXPECT_EQ(ordinaux.size(), 111u);
    EXPECT_EQ(*ordinaux.begin(), 1);
    EXPECT_EQ(*ordinaux.rbegin(), 111);

    // With equal counts, finding each table name in the list is enough to match the two, provided
    // the table repeats no name.
    ASSERT_EQ(catalogue::nombre_entrees, liste.size());
    for (const auto& e : catalogue::entrees) {
        const std::string nom(e.nom);
        SCOPED_TRACE(nom);
        const auto it = liste.find(nom);
        ASSERT_NE(it, liste.end()) << "not in the written list";
        const attendue& a = it->second;
        EXPECT_EQ(e.ordinal, a.ordinal);
        EXPECT_EQ(catalogue::nom_de(e.convention), a.convention);
        EXPECT_EQ(sortes::decrire(e.resultat).nom, a.resultat);
        EXPECT_EQ(abi::octets_retires<abi::i386>(e), a.octets_i386);
        // On x86-64 the caller clears the stack, whatever convention the entry carries.
        EXPECT_EQ(abi::octets_retires<abi::x86_64>(e), 0);
        std::vector<std::string> arguments;
        for (int i = 0; i < e.nb_arguments; ++i) arguments.emplace_back(sortes::decrire(e.arguments[i]).nom);
        // Comparing the vectors checks the number and order of the arguments as well as their
        // kinds.
        EXPECT_EQ(arguments, a.arguments);
    }
}

}  // namespace
}  // namespace systemepc::table
