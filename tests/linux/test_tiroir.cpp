// The CD tray of libsystemepc.so against the stand-in drive preloaded into
// this host (lecteur_cd.c): what each write to a binary output sends to
// /dev/cdrom, with a drive that answers, one that refuses, and none.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/cdrom.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "tests/linux/hote.h"
#include "tests/linux/lecteur_cd.h"
#include "tests/reponses/reponses.h"

namespace hote {
namespace {

struct evenement {
    lecteur_cd_appel appel;
    int drapeaux;
    unsigned long requete;
    // Compares all three fields, so a field that does not apply to a call has to be zero in the
    // expected event too.
    bool operator==(const evenement&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. An eject request prints as ioctl(0x5309), an open as its flags in hexadecimal.
void PrintTo(const evenement& e, std::ostream* o) {
    *o << (e.appel == LECTEUR_CD_OPEN    ? "open"
           : e.appel == LECTEUR_CD_IOCTL ? "ioctl"
                                         : "close")
       << "(0x" << std::hex << (e.appel == LECTEUR_CD_IOCTL ? e.requete : static_cast<unsigned long>(e.drapeaux))
       << std::dec << ")";
}

class Tiroir : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The default search order reaches the preloaded object without a link-time dependency;
        // without it dlsym gives null and the assertion below stops the suite.
        regler = reinterpret_cast<lecteur_cd_regler_t*>(dlsym(RTLD_DEFAULT, "lecteur_cd_regler"));
        journal = reinterpret_cast<lecteur_cd_journal_t*>(dlsym(RTLD_DEFAULT, "lecteur_cd_journal"));
        ASSERT_TRUE(regler && journal) << "run with the stand-in drive in LD_PRELOAD";
    }
    static std::vector<evenement> vus() {
        const lecteur_cd_journal* j = journal();
        // The count may exceed the capacity of the array, hence the second bound in the loop.
        // EXPECT and not ASSERT, which cannot be used in a function returning a value.
        EXPECT_LE(j->nombre, LECTEUR_CD_JOURNAL_MAX);
        std::vector<evenement> v;
        for (int i = 0; i < j->nombre && i < LECTEUR_CD_JOURNAL_MAX; ++i)
            v.push_back({j->evenements[i].appel, j->evenements[i].drapeaux, j->evenements[i].requete});
        return v;
    }
    static lecteur_cd_regler_t* regler;
    static lecteur_cd_journal_t* journal;
};
lecteur_cd_regler_t* Tiroir::regler = nullptr;
lecteur_cd_journal_t* Tiroir::journal = nullptr;

// Read-only, without waiting for a disc, not inherited by a program the host starts.
constexpr int ouverture = O_RDONLY | O_NONBLOCK | O_CLOEXEC;

TEST_F(Tiroir, UneRequeteParEcritureOuRienSansLecteur) {
    const struct {
        const char* appel;
        std::function<double()> ecrire;
        double rendu;
        unsigned long requete;  // 0: the drive is not opened
    } table[] = {
        {"sb(3, 1)", [] { return E(sb)(3, 1); }, 1, CDROMEJECT},
        {"sb(3, 0)", [] { return E(sb)(3, 0); }, 0, CDROMCLOSETRAY},
        {"sb(3, 2)", [] { return E(sb)(3, 2); }, 2, CDROMCLOSETRAY},  // only 1 opens
        {"sb(3, 65535)", [] { return E(sb)(3, 65535); }, 65535, CDROMCLOSETRAY},
        {"stdsb(3, 1)", [] { return E(stdsb)(3, 1); }, 1, CDROMEJECT},
        {"csbdouble(3, 0.4)", [] { return E(csbdouble)(3.0, 0.4); }, 0, CDROMCLOSETRAY},
        {"csbstr(\"3\", \"1\")", [] { return std::stod(E(csbstr)("3", "1")); }, 1, CDROMEJECT},
        {"sb(2, 1)", [] { return E(sb)(2, 1); }, 1, 0},  // a light, without a display here
        {"sb(4, 1)", [] { return E(sb)(4, 1); }, reponses::entier(reponses::plage_de("sb", 4).reponse), 0},
        {"sb(8, 0)", [] { return E(sb)(8, 0); }, reponses::entier(reponses::plage_de("sb", 8).reponse), 0},
    };
    const struct {
        const char* nom;
        int present, erreur;
    } lecteurs[] = {{"a drive", 1, 0}, {"a drive that refuses", 1, EIO}, {"no drive", 0, 0}};
    for (const auto& l : lecteurs)
        for (const auto& c : table) {
            SCOPED_TRACE(std::string(c.appel) + " with " + l.nom);
            regler(l.present, l.erreur);
            EXPECT_EQ(c.ecrire(), c.rendu);
            std::vector<evenement> attendus;
            if (c.requete) attendus.push_back({LECTEUR_CD_OPEN, ouverture, 0});
            if (c.requete && l.present) {
                attendus.push_back({LECTEUR_CD_IOCTL, 0, c.requete});
                attendus.push_back({LECTEUR_CD_CLOSE, 0, 0});
            }
            EXPECT_EQ(vus(), attendus);
        }
}

}  // namespace
}  // namespace hote
