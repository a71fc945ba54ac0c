// sonde plot: a recording drawn as an SVG image (sonde/graphique.h).
#include "sonde/graphique.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "sonde/canaux.h"
#include "sonde/csv.h"
#include "sonde/erreur.h"
#include "sonde/systeme.h"
#include "sonde/textes.h"

namespace sonde {

namespace {

// NaN compares unequal to everything, itself included, so these fields have to be found with
// std::isnan. They break the line and stay out of the scales.
constexpr double vide = std::numeric_limits<double>::quiet_NaN();  // a field with no value

// A row's time: YYYY-MM-DDTHH:MM:SS, a fraction of a second, and the offset
// from UTC (+HH:MM, -HH:MM or Z) when it has one.
struct instant {
    long long ms;                 // since 1970 in UTC; in local time when there is no offset
    std::optional<int> decalage;  // minutes east of UTC
};

// Reads from left to right with i as the position in the text. Any departure from the form gives
// no value, and the caller turns that into a message naming the line.
std::optional<instant> lire_instant(std::string_view t) {
    std::size_t i = 0;
    // Takes exactly n digits, and checks that n characters are left before reading any of them.
    const auto chiffres = [&](std::size_t n, long long& v) {
        if (i + n > t.size()) return false;
        v = 0;
        for (std::size_t k = 0; k < n; ++k, ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            v = v * 10 + (t[i] - '0');
        }
        return true;
    };
    // Moves on even when the character differs, which does no harm as the caller then gives up on
    // the whole text.
    const auto signe = [&](char c) { return i < t.size() && t[i++] == c; };
    long long a, mo, j, h, mi, s;
    if (!chiffres(4, a) || !signe('-') || !chiffres(2, mo) || !signe('-') || !chiffres(2, j) || !signe('T') ||
        !chiffres(2, h) || !signe(':') || !chiffres(2, mi) || !signe(':') || !chiffres(2, s))
        return std::nullopt;
    // A leap second's 60 is let through and counts as the first second of the next minute.
    if (mo < 1 || mo > 12 || j < 1 || j > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
    long long ms = 0;
    if (i < t.size() && t[i] == '.') {
        ++i;
        // The weight goes 100, 10, 1, then 0, so digits beyond the milliseconds are read but add
        // nothing: .0389 gives 38.
        long long echelle = 100, chiffre;
        const std::size_t debut = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            chiffres(1, chiffre);
            ms += chiffre * echelle;
            echelle /= 10;
        }
        if (i == debut) return std::nullopt;
    }
    instant r{(jours_depuis_civil(a, static_cast<unsigned>(mo), static_cast<unsigned>(j)) * 86400 + h * 3600 + mi * 60 +
               s) * 1000 +
                  ms,
              std::nullopt};
    if (i < t.size() && t[i] == 'Z') {
        ++i;
        // Zero is not the same as no offset: the axis then says UTC+00:00 instead of local time.
        r.decalage = 0;
    } else if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        const bool negatif = t[i++] == '-';
        long long dh, dm;
        if (!chiffres(2, dh) || !signe(':') || !chiffres(2, dm) || dm > 59) return std::nullopt;
        r.decalage = static_cast<int>((negatif ? -1 : 1) * (dh * 60 + dm));
        // Local time minus the offset is UTC: 20:39:53.038+01:00 becomes 19:39:53.038. Later,
        // adding the offset back gives the clock time to print.
        r.ms -= *r.decalage * 60000LL;
    }
    // Text left over after the offset makes the whole field invalid.
    if (i != t.size()) return std::nullopt;
    return r;
}

struct colonne {
    std::string titre;
    bool marches;  // binary channels and lights: drawn as steps
    // One per row, NaN where the field was empty, so that an index here is also an index into
    // releve::temps.
    std::vector<double> valeurs;
};

// What lire_releve returns satisfies conditions the drawing relies on without testing them again:
// at least two rows, times that do not decrease and whose ends differ, and at least one number in
// each column.
struct releve {
    std::vector<long long> temps;  // ms, UTC when the file has offsets
    std::optional<int> decalage;   // the first row's
    std::vector<colonne> colonnes;
};

std::string lire_fichier(const std::string& chemin) {
    std::FILE* f = std::fopen(chemin.c_str(), "rb");
    if (!f) throw erreur(depuis_ansi(chemin) + ": cannot be read");
    std::string contenu;
    char tampon[1 << 16];
    for (std::size_t n; (n = std::fread(tampon, 1, sizeof tampon, f)) > 0;) contenu.append(tampon, n);
    // The error flag must be read before fclose, after which the stream can no longer be used.
    const bool lu = !std::ferror(f);
    std::fclose(f);
    if (!lu) throw erreur(depuis_ansi(chemin) + ": cannot be read");
    return contenu;
}

releve lire_releve(const std::string& chemin) {
    const std::string nom = depuis_ansi(chemin);
    const std::string contenu = lire_fichier(chemin);
    std::string_view texte = contenu;
    if (texte.starts_with(marque_utf8)) texte.remove_prefix(marque_utf8.size());
    // The dialect is the separator after the first column's name.
    if (!texte.starts_with("time,") && !texte.starts_with("time;"))
        throw erreur(nom + ": not a recording of sonde record (its header does not start with time, or time;)");
    const char separateur = texte[4];
    const char decimale = separateur == ';' ? ',' : '.';
    releve r;
    std::string nombre_lu;
    // The offset and the serial date beside the time (older recordings have
    // the offset in the time itself): read, not drawn.
    std::size_t premiere = 1;
    lire_csv(texte, separateur, [&](std::size_t ligne, const std::vector<std::string>& champs) {
        const auto endroit = [&] { return nom + ", line " + nombre(std::uint64_t{ligne}) + ": "; };
        if (ligne == 1) {
            if (champs.size() > 2 && champs[1] == colonnes_temps[1] && champs[2] == colonnes_temps[2]) premiere = 3;
            if (champs.size() <= premiere) throw erreur(nom + ": no channel column beside the time");
            for (std::size_t k = premiere; k < champs.size(); ++k) {
                const std::string& titre = champs[k];
                bool marches = false;
                try {
                    marches = lire_designation(std::string_view(titre).substr(0, titre.find(' '))).binaire();
                } catch (const erreur_usage&) {}  // a column of another name: drawn as a line
                r.colonnes.push_back({titre, marches, {}});
            }
            return;
        }
        if (champs.size() != r.colonnes.size() + premiere)
            throw erreur(endroit() + nombre(std::uint64_t{champs.size()}) + " fields, not " +
                         nombre(std::uint64_t{r.colonnes.size() + premiere}) + " as in the header");
        auto t = lire_instant(champs[0]);
        if (!t || (premiere > 1 && t->decalage))
            throw erreur(endroit() + "'" + champs[0] + "' is not a time such as " +
                         (premiere > 1 ? "2026-12-25T20:39:53.038" : "2026-12-25T20:39:53.038+01:00"));
        if (premiere > 1) {
            int minutes = 0;
            const std::string& d = champs[1];
            if (!lire_tout(d, minutes) || minutes < -1440 || minutes > 1440)
                throw erreur(endroit() + "'" + d + "' is not an offset from UTC in minutes");
            t->decalage = minutes;
            t->ms -= minutes * 60000LL;
        }
        if (r.temps.empty()) r.decalage = t->decalage;
        if (!r.temps.empty() && t->ms < r.temps.back()) throw erreur(endroit() + "the time goes back");
        r.temps.push_back(t->ms);
        for (std::size_t k = premiere; k < champs.size(); ++k) {
            const std::string& champ = champs[k];
            double x = vide;
            if (!champ.empty()) {
                nombre_lu = champ;
                if (decimale != '.') std::replace(nombre_lu.begin(), nombre_lu.end(), decimale, '.');
                if (!lire_tout(nombre_lu, x) || !std::isfinite(x))
                    throw erreur(endroit() + "'" + champ + "' in column '" + r.colonnes[k - premiere].titre +
                                 "' is not a number");
            }
            r.colonnes[k - premiere].valeurs.push_back(x);
        }
    });
    if (r.colonnes.empty()) throw erreur(nom + ": empty, not even a header");
    if (r.temps.empty()) throw erreur(nom + ": no rows to plot");
    if (r.temps.size() == 1) throw erreur(nom + ": a single row; a plot needs two or more");
    if (r.temps.back() == r.temps.front()) throw erreur(nom + ": every row has the same time");
    for (const auto& c : r.colonnes)
        if (std::none_of(c.valeurs.begin(), c.valeurs.end(), [](double x) { return !std::isnan(x); }))
            throw erreur(nom + ": column '" + c.titre + "' has no number to plot");
    return r;
}

// --- drawing

void ajouter(std::string& s, double x, int decimales = 1) {
    // to_chars writes a point as the decimal sign whatever the locale, which SVG coordinates
    // require.
    char t[64];
    s.append(t, std::to_chars(t, t + sizeof t, x, std::chars_format::fixed, decimales).ptr);
}

// Column titles come from the recording and may hold characters that mean something in XML. Other
// bytes pass unchanged.
std::string xml(std::string_view t) {
    std::string r;
    for (const char c : t) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            default: r += c;
        }
    }
    return r;
}

// Round ticks: a step of 1, 2 or 5 times a power of ten giving about four
// intervals over [bas, haut], the range widened to whole steps.
struct graduation {
    double bas, haut, pas;
    int decimales;

    // Both ends included. Each tick is computed from its index rather than by adding the step
    // again and again, so rounding errors do not build up.
    std::vector<double> reperes() const {
        std::vector<double> r;
        const auto n = std::lround((haut - bas) / pas);
        for (long i = 0; i <= n; ++i) r.push_back(bas + static_cast<double>(i) * pas);
        return r;
    }
};

graduation graduer(double bas, double haut, bool entiere) {
    // A constant column gets one unit on either side. This keeps the logarithm below defined and
    // the height of the range away from zero, by which dessiner divides.
    if (haut == bas) bas -= 1, haut += 1;
    const double brut = (haut - bas) / 4, puissance = std::pow(10.0, std::floor(std::log10(brut)));
    const double f = brut / puissance;
    // Values from 1.3 to 8.7 give a raw step of 1.85, rounded up to 2; the range widens to 0..10
    // with ticks every 2.
    double pas = (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * puissance;
    // For a binary channel from 0 to 1 the step would come out as 0.5, a level it does not have;
    // it is raised to 1.
    if (entiere) pas = std::max(pas, 1.0);
    // As many decimals as the step needs: one for 0.5, two for 0.02, none from 1 up. The small
    // term guards against a logarithm landing just under a whole number.
    const int decimales = std::max(0, -static_cast<int>(std::floor(std::log10(pas) + 1e-9)));
    return {std::floor(bas / pas) * pas, std::ceil(haut / pas) * pas, pas, decimales};
}

std::string etiquette(double v, const graduation& g) {
    std::string s;
    // Ticks are whole steps apart, so one nearer to zero than half a step is zero itself, and is
    // written without a minus sign or rounding residue.
    ajouter(s, std::abs(v) < g.pas / 2 ? 0.0 : v, g.decimales);
    return s;
}

// Clock-time ticks: the smallest of these steps (ms) that leaves room for
// each label, then whole days.
constexpr long long pas_temps[] = {1,      2,      5,       10,      20,      50,       100,      200,      500,
                                   1000,   2000,   5000,    10000,   15000,   30000,    60000,    120000,   300000,
                                   600000, 900000, 1800000, 3600000, 7200000, 10800000, 21600000, 43200000, ms_jour};

std::string heure(long long local, long long pas) {
    const auto [jour, dans_jour] = jour_et_ms(local);
    char t[40];
    if (pas >= ms_jour) {
        const auto d = civil_depuis_jours(jour);
        std::snprintf(t, sizeof t, "%02u-%02u", d.mois, d.jour);
    } else {
        const int h = static_cast<int>(dans_jour / 3600000), m = static_cast<int>(dans_jour / 60000 % 60),
                  s = static_cast<int>(dans_jour / 1000 % 60), ms = static_cast<int>(dans_jour % 1000);
        if (pas % 60000 == 0) std::snprintf(t, sizeof t, "%02d:%02d", h, m);
        else if (pas % 1000 == 0) std::snprintf(t, sizeof t, "%02d:%02d:%02d", h, m, s);
        else if (pas % 100 == 0) std::snprintf(t, sizeof t, "%02d:%02d:%02d.%01d", h, m, s, ms / 100);
        else if (pas % 10 == 0) std::snprintf(t, sizeof t, "%02d:%02d:%02d.%02d", h, m, s, ms / 10);
        else std::snprintf(t, sizeof t, "%02d:%02d:%02d.%03d", h, m, s, ms);
    }
    return t;
}

constexpr const char* couleurs[] = {"#1f5fbf", "#d62728", "#1a9c3a", "#e07000", "#8e30c8", "#0a9eb0"};
// Pixels. largeur_chiffre is the width allowed for one character of a y label when the left margin
// is computed.
constexpr int largeur_image = 1000, marge_droite = 40, haut_titre = 20, haut_boite = 110, entre_panneaux = 14,
              bande_temps = 40, largeur_chiffre = 7;

// A channel's line through the points of one stretch of rows, in the image's
// pixels: every sample where there are at most two per pixel column,
// otherwise for each column its first, least, greatest and last value (the
// least and greatest in the order they came), so that every extreme is drawn.
class trait {
public:
    explicit trait(bool marches) : marches_(marches) {}

    void point(double x, double y) {
        // A point equal to the last is dropped and not counted, so a stretch whose points all
        // coincide still ends as a dot.
        if (!premier_ && x == x_ && y == y_) return;
        if (premier_) {
            d_ += 'M';
            ajouter(d_, x);
            d_ += ' ';
            ajouter(d_, y);
        } else if (x == x_) {
            d_ += 'V';
            ajouter(d_, y);
        } else if (y == y_) {
            d_ += 'H';
            ajouter(d_, x);
        } else if (marches_) {
            // A step holds the old value up to the new sample's time and only then jumps, hence
            // horizontal first.
            d_ += 'H';
            ajouter(d_, x);
            d_ += 'V';
            ajouter(d_, y);
        } else {
            d_ += 'L';
            ajouter(d_, x);
            d_ += ' ';
            ajouter(d_, y);
        }
        premier_ = false;
        x_ = x, y_ = y;
        ++points_;
    }

    void couper() {
        if (points_ == 1) d_ += "h0.5";  // a lone sample: a dot
        // The next point starts with M, leaving a gap in the same path.
        premier_ = true;
        points_ = 0;
    }

    // Ends the current stretch before handing over the path. Doing so after an earlier couper
    // changes nothing, as the point count is then zero.
    const std::string& chemin() {
        couper();
        return d_;
    }

private:
    bool marches_, premier_ = true;
    double x_ = 0, y_ = 0;
    int points_ = 0;
    std::string d_;
};

// Draws rows a to b-1, which must be at least one row and hold no NaN. x must not decrease, as the
// samples of one pixel column are taken to be neighbours.
void tracer_troncon(trait& t, const std::vector<double>& x, const std::vector<double>& v, std::size_t a, std::size_t b,
                    const auto& en_y) {
    const double colonnes = std::floor(x[b - 1]) - std::floor(x[a]) + 1;
    if (static_cast<double>(b - a) <= 2 * colonnes) {
        // Rounded to the one decimal that ajouter prints, so that point() finds equal exactly
        // those coordinates that look equal in the output.
        for (std::size_t i = a; i < b; ++i) t.point(std::round(x[i] * 10) / 10, en_y(v[i]));
        return;
    }
    for (std::size_t i = a; i < b;) {
        const double c = std::floor(x[i]);
        std::size_t imin = i, imax = i, j = i;
        for (; j < b && std::floor(x[j]) == c; ++j) {
            if (v[j] < v[imin]) imin = j;
            if (v[j] > v[imax]) imax = j;
        }
        const double milieu = c + 0.5;
        // The four points share one x, so within a column the pen only moves up and down. Values
        // 3, 5, 1, 7, 4 give 3, 1, 7, 4.
        t.point(milieu, en_y(v[i]));
        t.point(milieu, en_y(v[std::min(imin, imax)]));
        t.point(milieu, en_y(v[std::max(imin, imax)]));
        t.point(milieu, en_y(v[j - 1]));
        i = j;
    }
}

// Where things go: each panel's value scale, whose labels fix the left
// margin shared by all, and each row's x.
struct disposition {
    std::vector<graduation> graduations;
    double x0, x1, largeur;
    long long t0, t1;  // the first and last row's times (UTC, ms)
    double echelle;    // pixels per ms
    std::vector<double> x;
    double ecart_max;  // the longest step between two rows a line crosses (ms)
};

// The longest step between two rows that a line crosses: more than two and a
// half typical intervals, and three pixels, breaks it (rows missed, or the
// recording paused).
double rupture(const releve& r, double echelle) {
    std::vector<long long> ecarts;
    for (std::size_t i = 1; i < r.temps.size(); ++i) ecarts.push_back(r.temps[i] - r.temps[i - 1]);
    std::nth_element(ecarts.begin(), ecarts.begin() + static_cast<std::ptrdiff_t>(ecarts.size() / 2), ecarts.end());
    return std::max(2.5 * static_cast<double>(ecarts[ecarts.size() / 2]), 3 / echelle);
}

disposition disposer(const releve& r) {
    disposition d;
    std::size_t plus_longue = 1;
    for (const auto& c : r.colonnes) {
        double bas = std::numeric_limits<double>::infinity(), haut = -bas;
        for (const double v : c.valeurs)
            if (!std::isnan(v)) bas = std::min(bas, v), haut = std::max(haut, v);
        if (c.marches) bas = std::min(bas, 0.0), haut = std::max(haut, 1.0);
        d.graduations.push_back(graduer(bas, haut, c.marches));
        const auto& g = d.graduations.back();
        for (const double v : g.reperes()) plus_longue = std::max(plus_longue, etiquette(v, g).size());
    }
    d.x0 = 12.0 + static_cast<double>(plus_longue * largeur_chiffre);
    d.x1 = largeur_image - marge_droite;
    d.largeur = d.x1 - d.x0;
    d.t0 = r.temps.front();
    d.t1 = r.temps.back();
    d.echelle = d.largeur / static_cast<double>(d.t1 - d.t0);
    d.x.resize(r.temps.size());
    for (std::size_t i = 0; i < d.x.size(); ++i) d.x[i] = d.x0 + static_cast<double>(r.temps[i] - d.t0) * d.echelle;
    d.ecart_max = rupture(r, d.echelle);
    return d;
}

// The clock-time axis: its ticks in local time, and which of them show the
// date on a line of their own, the first tick of each day after the one the
// axis starts on (its caption's).
struct axe_temps {
    long long decalage, local0, pas;  // ms
    std::vector<long long> reperes;
    std::vector<bool> dates;
    int ligne_dates;  // the height of the line of dates, 0 without one
};

axe_temps graduer_temps(const releve& r, const disposition& d) {
    axe_temps a{r.decalage.value_or(0) * 60000LL, 0, 0, {}, {}, 0};
    a.local0 = d.t0 + a.decalage;
    const double maximum_etiquettes = std::max(2.0, d.largeur / 90);
    for (const long long p : pas_temps)
        if (!a.pas && static_cast<double>(d.t1 - d.t0) / static_cast<double>(p) <= maximum_etiquettes) a.pas = p;
    if (!a.pas) {
        const auto jours = graduer(0, static_cast<double>(d.t1 - d.t0) / ms_jour / 1.0, true);
        a.pas = static_cast<long long>(jours.pas) * ms_jour;
    }
    for (long long t = (a.local0 / a.pas + (a.local0 % a.pas > 0)) * a.pas; t <= d.t1 + a.decalage; t += a.pas)
        a.reperes.push_back(t);
    a.dates.resize(a.reperes.size());
    for (std::size_t i = 0; i < a.reperes.size() && a.pas < ms_jour; ++i)
        a.dates[i] = jour_et_ms(a.reperes[i]).first != jour_et_ms(i ? a.reperes[i - 1] : a.local0).first;
    a.ligne_dates = std::find(a.dates.begin(), a.dates.end(), true) != a.dates.end() ? 14 : 0;
    return a;
}

std::string date_en_clair(long long local) {
    const auto d = civil_depuis_jours(jour_et_ms(local).first);
    char t[32];
    std::snprintf(t, sizeof t, "%04lld-%02u-%02u", d.annee, d.mois, d.jour);
    return t;
}

// The image, written as it is laid out.
class image_svg {
public:
    image_svg(const releve& r, const disposition& d, const axe_temps& a) : r_(r), d_(d), a_(a) {}

    std::string dessiner() {
        const int hauteur = 8 + static_cast<int>(r_.colonnes.size()) * hauteur_panneau + bande_temps + a_.ligne_dates;
        s_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
             nombre(std::uint64_t{largeur_image}) + "\" height=\"" + nombre(std::uint64_t(hauteur)) +
             "\" viewBox=\"0 0 " + nombre(std::uint64_t{largeur_image}) + " " + nombre(std::uint64_t(hauteur)) +
             "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" "
             "fill=\"#ffffff\"/>\n";
        for (std::size_t k = 0; k < r_.colonnes.size(); ++k) panneau(k);
        axe();
        return s_ + "</svg>\n";
    }

private:
    static constexpr int hauteur_panneau = haut_titre + haut_boite + entre_panneaux;

    void texte(double x, double y, std::string_view ancre, std::string_view couleur, std::string_view t,
               std::string_view extra = {}) {
        s_ += "<text x=\"";
        ajouter(s_, x);
        s_ += "\" y=\"";
        ajouter(s_, y);
        s_.append("\" text-anchor=\"").append(ancre).append("\" fill=\"").append(couleur).append("\"");
        s_.append(extra).append(">").append(xml(t)).append("</text>\n");
    }

    double x_repere(long long local) const {
        return d_.x0 + static_cast<double>(local - a_.decalage - d_.t0) * d_.echelle;
    }

    // Column k's panel: its title and extremes, its grid, its box and scale, its line.
    void panneau(std::size_t k) {
        const auto& c = r_.colonnes[k];
        const auto& g = d_.graduations[k];
        const double haut = 8.0 + static_cast<double>(k) * hauteur_panneau + haut_titre;
        bas_boite_ = haut + haut_boite;
        // 5 px inside the box at either end, so that the line never lies on its edge.
        const auto en_y = [&](double v) {
            return std::round((bas_boite_ - 5 - (v - g.bas) / (g.haut - g.bas) * (haut_boite - 10)) * 10) / 10;
        };
        s_ += "<g>\n";
        texte(d_.x0, haut - 6, "start", "#222222", c.titre, " font-size=\"13\" font-weight=\"bold\"");
        double bas_v = std::numeric_limits<double>::infinity(), haut_v = -bas_v;
        for (const double v : c.valeurs)
            if (!std::isnan(v)) bas_v = std::min(bas_v, v), haut_v = std::max(haut_v, v);
        texte(d_.x1, haut - 6, "end", "#666666", "min " + nombre(bas_v) + ", max " + nombre(haut_v));
        s_ += "<path fill=\"none\" stroke=\"#e2e2e2\" d=\"";
        for (const double v : g.reperes()) {
            s_ += 'M';
            ajouter(s_, d_.x0);
            s_ += ' ';
            ajouter(s_, en_y(v));
            s_ += 'H';
            ajouter(s_, d_.x1);
        }
        for (const long long t : a_.reperes) {
            s_ += 'M';
            ajouter(s_, x_repere(t));
            s_ += ' ';
            ajouter(s_, haut);
            s_ += 'V';
            ajouter(s_, bas_boite_);
        }
        s_ += "\"/>\n<rect fill=\"none\" stroke=\"#999999\" x=\"";
        ajouter(s_, d_.x0);
        s_ += "\" y=\"";
        ajouter(s_, haut);
        s_ += "\" width=\"";
        ajouter(s_, d_.largeur);
        s_ += "\" height=\"" + nombre(std::uint64_t{haut_boite}) + "\"/>\n";
        for (const double v : g.reperes()) texte(d_.x0 - 6, en_y(v) + 4, "end", "#444444", etiquette(v, g));
        trait t(c.marches);
        for (std::size_t i = 0; i < c.valeurs.size();) {
            if (std::isnan(c.valeurs[i])) {
                ++i;
                continue;
            }
            std::size_t j = i + 1;
            while (j < c.valeurs.size() && !std::isnan(c.valeurs[j]) &&
                   static_cast<double>(r_.temps[j] - r_.temps[j - 1]) <= d_.ecart_max)
                ++j;
            tracer_troncon(t, d_.x, c.valeurs, i, j, en_y);
            t.couper();
            i = j;
        }
        s_.append("<path fill=\"none\" stroke=\"").append(couleurs[k % std::size(couleurs)]);
        s_.append("\" stroke-width=\"1.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\" d=\"");
        s_.append(t.chemin()).append("\"/>\n</g>\n");
    }

    // Under the last panel: the tick labels, the new days' dates, the caption.
    void axe() {
        for (std::size_t i = 0; i < a_.reperes.size(); ++i) {
            const double x = x_repere(a_.reperes[i]);
            texte(x, bas_boite_ + 16, "middle", "#444444", heure(a_.reperes[i], a_.pas));
            if (a_.dates[i]) texte(x, bas_boite_ + 30, "middle", "#444444", date_en_clair(a_.reperes[i]));
        }
        std::string zone = "local time";
        if (r_.decalage) {
            const int m = std::abs(*r_.decalage);
            char z[16];
            std::snprintf(z, sizeof z, "UTC%c%02d:%02d", *r_.decalage < 0 ? '-' : '+', m / 60, m % 60);
            zone = z;
        }
        texte((d_.x0 + d_.x1) / 2, bas_boite_ + 34 + a_.ligne_dates, "middle", "#222222",
              "time (" + zone + "), from " + date_en_clair(a_.local0) + " " + heure(a_.local0, 1));
    }

    const releve& r_;
    const disposition& d_;
    const axe_temps& a_;
    std::string s_;
    double bas_boite_ = 0;
};

std::string dessiner(const releve& r) {
    const disposition d = disposer(r);
    const axe_temps a = graduer_temps(r, d);
    return image_svg(r, d, a).dessiner();
}

}  // namespace

// essai.csv gives essai.svg; any other ending is kept, so essai.txt gives essai.txt.svg. Only the
// all-lowercase and all-uppercase endings are recognised.
std::string graphique_par_defaut(const std::string& csv) {
    const auto point = csv.size() >= 4 ? csv.substr(csv.size() - 4) : std::string();
    if (point == ".csv" || point == ".CSV") return csv.substr(0, csv.size() - 4) + ".svg";
    return csv + ".svg";
}

void tracer(const std::string& csv, const std::string& svg) {
    // The image is complete in memory before the output is opened, so a recording that cannot be
    // read or plotted fails before the target is involved.
    const std::string image = dessiner(lire_releve(csv));
    fichier_provisoire f(svg);
    if (std::fputs(image.c_str(), f.flux()) < 0) throw erreur(depuis_ansi(svg) + ": write failed");
    // Reached only when the write reported no error; a failure leaves by the exception above
    // without finishing the file.
    f.achever();
}

}  // namespace sonde
