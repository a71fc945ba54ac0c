// sonde watch: the live panel of inputs, outputs and lights (sonde/veille.h).
#include "sonde/veille.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "sonde/canaux.h"
#include "sonde/csv.h"
#include "sonde/erreur.h"
#include "sonde/systeme.h"
#include "sonde/textes.h"

namespace sonde {

namespace {

using namespace std::chrono;

// The qualified name is needed because this function hides the type of the same name.
std::string designation(const canaux_sorte& s, const canal& c) { return sonde::designation{s.sorte, c.n}.texte(); }

// The last minute of an analog input, one block character per three seconds
// (the last value read in them), scaled between the least and the greatest
// of those shown.
class historique {
public:
    static constexpr auto pas = seconds(3);
    static constexpr std::size_t cases = 20;

    // case_temps is the number of a three-second slot and must not decrease. A second value in the
    // same slot replaces the first. At slot 100, slots 80 and older go, leaving 81 to 100; the
    // slot just noted always stays, so the loop cannot empty the deque. A slot without a reading
    // is not stored, which makes the drawing shorter rather than leaving a gap.
    void noter(long long case_temps, double v) {
        if (cases_.empty() || cases_.back().first != case_temps) cases_.emplace_back(case_temps, v);
        else cases_.back().second = v;
        while (cases_.front().first + static_cast<long long>(cases) <= case_temps) cases_.pop_front();
    }

    std::string dessin() const {
        if (cases_.empty()) return {};
        double bas = cases_.front().second, haut = bas;
        for (const auto& [c, v] : cases_) bas = std::min(bas, v), haut = std::max(haut, v);
        // U+2581 to U+2588, lower one eighth block to full block.
        std::string t;
        for (const auto& [c, v] : cases_) {
            // Gives a step from 0 to 7: between 0 and 10, the value 5 gives 3.5, rounded to 4,
            // hence U+2585. When all values are equal the lowest block is used, which also avoids
            // dividing by zero.
            const int huitiemes = haut > bas ? static_cast<int>(std::lround((v - bas) / (haut - bas) * 7)) : 0;
            t.append("\xE2\x96").append(1, static_cast<char>(0x81 + huitiemes));
        }
        return t;
    }

private:
    // Slot number and value, oldest first.
    std::deque<std::pair<long long, double>> cases_;
};

// An analog output's value being typed: the entry that will write it, its
// channel, the text so far.
struct saisie {
    // Points at the panel's own sa_ or sad_, so the panel must stay where it is while a value is
    // being typed.
    const appel_base* ecrire;
    std::uint16_t canal;
    std::string texte;
};

class panneau {
public:
    explicit panneau(const bibliotheque& b)
        : canaux_(trouver_canaux(b)),
          titre_(appel_base(b, "titre")().afficher()),
          sb_(b, "sb"),
          sa_(b, "sa"),
          sad_(b, "sad") {
        // The channels are found once, so the column widths are fixed here for the panel's whole
        // life.
        for (const auto& s : canaux_)
            for (const auto& c : s.canaux) {
                largeur_designation_ = std::max(largeur_designation_, designation(s, c).size());
                largeur_nom_ = std::max(largeur_nom_, largeur(c.nom));
            }
    }

    // The whole panel as it is now, one text per line; the analog inputs'
    // values read go into their history.
    std::vector<std::string> lignes(milliseconds periode) {
        // Read once per drawing, so that all rows show the same state of the lights.
        const auto v = voyants_systeme();
        // Whole slots since the panel was made: 7 seconds gives slot 2.
        const long long case_temps = (steady_clock::now() - debut_) / historique::pas;
        std::vector<std::string> l;
        l.push_back(titre_ + "  (sonde watch, every " + nombre(std::uint64_t(periode.count())) + " ms)");
        // The column after the value, adding up the same indents and gaps as the rows below;
        // change both together.
        const std::size_t debut_voyant = 2 + largeur_designation_ + 2 + largeur_nom_ + 2 + largeur_valeur;
        for (const bool acquisitions : {true, false}) {
            l.emplace_back();
            l.push_back(acquisitions ? colonne("Inputs", debut_voyant) + "the last minute"
                                     : colonne("Outputs, as the DLL remembers them", debut_voyant) +
                                           colonne("the system sees", largeur_voyant) + "key");
            for (const auto& s : canaux_) {
                if (s.sorte->acquisition != acquisitions) continue;
                for (const auto& c : s.canaux) {
                    const auto r = s.lire(c.n);
                    std::string ligne = "  " + colonne(designation(s, c), largeur_designation_) + "  " +
                                        colonne(c.nom, largeur_nom_) + "  " + r.afficher();
                    const std::string cle = touche_de(s, c);
                    // Error values are kept out of the history, where they would distort the scale
                    // of the drawing.
                    if (acquisitions && s.sorte->lire.starts_with("ea") && !r.valeur_erreur) {
                        auto& h = historiques_[{s.sorte, c.n}];
                        h.noter(case_temps, r.type == resultat::sorte::entier ? r.entier : r.reel);
                        // The added space keeps a value that overruns its column apart from the
                        // blocks.
                        ligne = colonne(ligne + " ", debut_voyant) + h.dessin();
                    }
                    if (!acquisitions) {
                        std::string vu;
                        // Binary output n is set beside light n; outputs beyond the known lights
                        // leave the column empty.
                        if (s.sorte->lire == "rsb" && c.n < std::size(noms_voyants))
                            vu = std::string(noms_voyants[c.n]) + " " + std::string(en_clair(voyant(v, c.n)));
                        ligne = colonne(ligne, debut_voyant) + colonne(vu, largeur_voyant) + cle;
                    }
                    l.push_back(ligne);
                }
            }
        }
        // The status line and the key line must remain the last two, since dessiner keeps those
        // when it shortens the panel.
        l.emplace_back();
        if (saisie_)
            l.push_back(std::string(saisie_->ecrire->e->nom) + "(" + nombre(std::uint64_t{saisie_->canal}) +
                        ", ...): " + saisie_->texte + "_   Enter writes, Esc cancels");
        else l.push_back("Last: " + (dernier_.empty() ? std::string("nothing written yet") : dernier_));
        l.push_back("Keys: " + touches_binaires() + " switch a binary output, a/i write the real/integer " +
                    "output, q quits");
        return l;
    }

    // The readings of every input, output and light on one line.
    std::string ligne_simple() const {
        std::string t = horodatage(heure_maintenant());
        for (const bool acquisitions : {true, false})
            for (const auto& s : canaux_)
                if (s.sorte->acquisition == acquisitions)
                    for (const auto& c : s.canaux)
                        t.append(1, ' ').append(designation(s, c)).append(1, '=').append(s.lire(c.n).afficher());
        const auto v = voyants_systeme();
        for (std::uint16_t k = 0; k < std::size(noms_voyants); ++k)
            t.append(1, ' ')
                .append(sonde::designation{nullptr, k}.texte())
                .append(1, '=')
                .append(valeur_voyant(voyant(v, k)));
        return t + "\n";
    }

    // What the caller must do after a key: nothing, redraw at once, end normally, or end as on
    // Ctrl-C.
    enum class suite { rien, redessiner, quitter, interrompre };

    suite presser(int t) {
        // Tested before anything else, so that Ctrl-C also works while a value is being typed.
        // After it, an open entry takes every key, so q or a digit is then text and not a command.
        if (t == touche::ctrl_c) return suite::interrompre;
        if (saisie_) return saisir(t);
        if (t == 'q' || t == 'Q') return suite::quitter;
        if (t == 'a' || t == 'i') {
            // Only the first channel of the kind can be written from the keyboard; without one the
            // key does nothing.
            if (const canal* c = premier(t == 'a' ? "rsad" : "rsa")) {
                saisie_ = saisie{t == 'a' ? &sad_ : &sa_, c->n, {}};
                return suite::redessiner;
            }
            return suite::rien;
        }
        for (const auto& s : canaux_)
            if (s.sorte->lire == "rsb")
                for (const auto& c : s.canaux)
                    if (c.n < 10 && t == '0' + c.n) {
                        // Switched from what the DLL remembers: 0 becomes 1, anything else 0.
                        argument_lu canal, valeur;
                        canal.entier = c.n;
                        valeur.entier = s.lire(c.n).entier == 0 ? 1 : 0;
                        ecrire(sb_, {canal, valeur});
                        return suite::redessiner;
                    }
        return suite::rien;
    }

private:
    static constexpr std::size_t largeur_valeur = 18, largeur_voyant = 18;

    // The pointer leads into canaux_ and holds as long as that vector is not changed.
    const canal* premier(std::string_view lire) const {
        for (const auto& s : canaux_)
            if (s.sorte->lire == lire && !s.canaux.empty()) return &s.canaux.front();
        return nullptr;
    }

    std::string touche_de(const canaux_sorte& s, const canal& c) const {
        if (s.sorte->lire == "rsb" && c.n < 10) return std::string(1, static_cast<char>('0' + c.n));
        // Compares addresses, so c must be a reference into canaux_; a copy would never match.
        if (premier(s.sorte->lire) != &c) return {};
        if (s.sorte->lire == "rsad") return "a";
        if (s.sorte->lire == "rsa") return "i";
        return {};
    }

    // Shortens the list to its first and last digits, "01234567" to "0-7"; a single digit stays as
    // it is.
    std::string touches_binaires() const {
        std::string t;
        for (const auto& s : canaux_)
            if (s.sorte->lire == "rsb")
                for (const auto& c : s.canaux)
                    if (c.n < 10) t += static_cast<char>('0' + c.n);
        if (t.size() > 1) t = t.substr(0, 1) + "-" + t.substr(t.size() - 1);
        return t;
    }

    // Each key that changes the entry asks for a redraw; the others are ignored.
    suite saisir(int t) {
        if (t == touche::echappement) {
            saisie_.reset();
        } else if (t == touche::effacement) {
            // Only ASCII gets into the text, so one byte is one character.
            if (!saisie_->texte.empty()) saisie_->texte.pop_back();
        } else if (t == touche::entree) {
            // Copied, then closed before the write, so that the entry ends even if the text is
            // refused.
            const saisie s = *saisie_;
            saisie_.reset();
            try {
                argument_lu canal;
                canal.entier = s.canal;
                // Argument 0 is the channel, argument 1 the value, read according to that
                // argument's description.
                ecrire(*s.ecrire, {canal, lire_argument(s.ecrire->e->arguments[1], s.texte, "value")});
            } catch (const erreur& e) {
                // A refused text or failed call shows on the "Last:" line and the watch goes on.
                dernier_ = e.what();
            }
        } else if (t > ' ' && t < 0x7F && saisie_->texte.size() < 24) {
            saisie_->texte += static_cast<char>(t);
        } else {
            return suite::rien;
        }
        return suite::redessiner;
    }

    // Both ways of writing, digit keys and typed values, pass here, which keeps the "Last:" line
    // up to date. An error value returned by the call is marked there.
    void ecrire(const appel_base& a, const std::vector<argument_lu>& arguments) {
        const auto r = appeler(*a.e, a.fonction, arguments);
        dernier_ = appel_en_clair(*a.e, arguments) + " = " + r.afficher() + (r.valeur_erreur ? "  (error value)" : "");
    }

    std::vector<canaux_sorte> canaux_;
    std::string titre_;
    appel_base sb_, sa_, sad_;
    std::size_t largeur_designation_ = 0, largeur_nom_ = 0;
    std::string dernier_;
    std::optional<saisie> saisie_;
    // Origin of the history's slots, on a clock that changes of the system time do not move.
    steady_clock::time_point debut_ = steady_clock::now();
    // Keyed by kind and channel number; an entry appears with the first valid reading.
    std::map<std::pair<const sorte_canal*, std::uint16_t>, historique> historiques_;
};

// Terminal escape sequences: clear the screen and go to the top left, hide the cursor, show it.
constexpr std::string_view effacer_ecran = "\x1b[2J\x1b[H", cacher_curseur = "\x1b[?25l", montrer_curseur = "\x1b[?25h";

// From the top left corner, within the terminal, so that nothing scrolls:
// the last row left empty, no line feed after the last line, and every line
// kept three columns from the edge (wine's console, shown on a unix terminal,
// adds an empty line after one that comes within two). A panel taller than
// the terminal loses the lines above its last two.
void dessiner(terminal& t, panneau& p, milliseconds periode) {
    auto lignes = p.lignes(periode);
    const auto [colonnes, lignes_terminal] = t.taille();
    // 80 columns leave 77; the test keeps the subtraction from wrapping on a tiny terminal.
    const std::size_t largeur_utile = colonnes > 4 ? colonnes - 3 : 1;
    // 24 rows leave 23. Never below 2, which the erase below relies on to keep the last two lines.
    const std::size_t hauteur = lignes_terminal > 3 ? lignes_terminal - 1 : 2;
    if (lignes.size() > hauteur)
        lignes.erase(lignes.end() - 2 - static_cast<std::ptrdiff_t>(lignes.size() - hauteur), lignes.end() - 2);
    // Drawn over the previous panel rather than on a cleared screen, which would flicker: each
    // line erases its own remainder, and the end erases what is below.
    std::string ecran = "\x1b[H";
    for (std::size_t i = 0; i < lignes.size() && i < hauteur; ++i)
        ecran.append(i ? "\r\n" : "").append(tronquer(lignes[i], largeur_utile)).append("\x1b[K");
    t.ecrire(ecran + "\x1b[J");
}

// 130 is the shell's convention for a program ended by SIGINT, 128 + 2. The message goes to
// stderr, apart from the readings.
int interrompu() {
    std::fputs("sonde: stopped by Ctrl-C\n", stderr);
    return 130;
}

}  // namespace

// Without a terminal at both ends, prints one line per period; otherwise runs the live panel and
// its keys. Returns 0 at the end of the duration or on q, 130 on Ctrl-C.
int veiller(const bibliotheque& b, const consigne_veille& c) {
    panneau p(b);
    const interruption arret;
    const auto debut = steady_clock::now();
    // Reading k falls at k periods: with 3 s over 10 s, readings come at 0, 3, 6 and 9 s. Without
    // a duration it never ends.
    const auto fini = [&](long long k) { return c.duree && k * c.periode >= *c.duree; };
    if (!sortie_sur_terminal() || !entree_sur_terminal()) {
        for (long long k = 0; !fini(k); ++k) {
            // Deadlines count from the start, not from the last reading, so delays do not add up.
            // The first has already passed, so reading 0 comes at once.
            if (arret.attendre(debut + k * c.periode)) return interrompu();
            const std::string ligne = p.ligne_simple();
            // Flushed line by line, so that a reader at the other end of a pipe gets each one at
            // once and a failed write shows here.
            if (std::fputs(ligne.c_str(), stdout) < 0 || std::fflush(stdout) != 0)
                throw erreur("standard output: write failed");
        }
        return 0;
    }
    // The terminal is written to directly, past stdout's buffer; what is waiting there must go
    // first.
    std::fflush(stdout);
    auto fin = panneau::suite::rien;  // until quitter or interrompre
    {
        // Lives in its own block, so that the terminal's settings are restored before interrompu
        // prints its message.
        terminal t;
        t.ecrire(std::string(effacer_ecran).append(cacher_curseur));
        // The destructor of t does not show the cursor again, so this must run on both the normal
        // and the exception path.
        const auto fin_terminal = [&] { t.ecrire(std::string("\r\n").append(montrer_curseur)); };
        const auto continuer = [&] { return fin == panneau::suite::rien; };
        try {
            for (long long k = 0; !fini(k) && continuer(); ++k) {
                const auto echeance = debut + k * c.periode;
                for (auto reste = echeance - steady_clock::now(); continuer() && reste > reste.zero();
                     reste = echeance - steady_clock::now()) {
                    // Rounded up: 0.4 ms left waits 1 ms, where rounding down would spin on waits
                    // of zero.
                    const auto cle = t.lire_touche(ceil<milliseconds>(reste));
                    // Ctrl-C can come as a key, through presser, or as a signal, through arret.
                    // The signal is looked at before the key is acted on, so that nothing more is
                    // written after it.
                    if (arret.demandee()) fin = panneau::suite::interrompre;
                    if (!cle || !continuer()) continue;
                    const auto suite = p.presser(*cle);
                    // Redrawn without waiting for the period, so that a key shows its effect at
                    // once.
                    if (suite == panneau::suite::redessiner) dessiner(t, p, c.periode);
                    else if (suite != panneau::suite::rien) fin = suite;
                }
                // Needed when the deadline had already passed and the key loop did not run.
                if (continuer() && arret.demandee()) fin = panneau::suite::interrompre;
                if (continuer()) dessiner(t, p, c.periode);
            }
        } catch (...) {
            fin_terminal();
            throw;
        }
        fin_terminal();
    }
    return fin == panneau::suite::interrompre ? interrompu() : 0;
}

}  // namespace sonde
