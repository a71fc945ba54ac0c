// The CSV of sonde record, in its two dialects: plain (fields separated by
// commas, decimal points), and for spreadsheets set up for a decimal comma
// (fields separated by semicolons, decimal commas, a UTF-8 byte order mark so
// that the names' accents are read as UTF-8).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sonde {

struct dialecte_csv {
    char separateur, decimale;
    bool marque_utf8;
};
inline constexpr dialecte_csv csv_simple{',', '.', false}, csv_virgule{';', ',', true};

inline constexpr std::string_view marque_utf8 = "\xEF\xBB\xBF";

// The text as one field, quoted when it holds the separator, a quote or a line end.
std::string champ_csv(std::string_view texte, const dialecte_csv& d);
// A number as sonde shows it, with the dialect's decimal sign.
std::string nombre_csv(std::string texte, const dialecte_csv& d);

// Each record of a CSV text (RFC 4180: quoted fields may hold separators,
// doubled quotes and line ends; lines end in LF or CR LF) given to `f` with
// the line it starts on; the fields are reused from one record to the next.
void lire_csv(std::string_view texte, char separateur,
              const std::function<void(std::size_t ligne, const std::vector<std::string>& champs)>& f);

}  // namespace sonde
