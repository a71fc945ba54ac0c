// The CSV of sonde record, in its two dialects: plain (fields separated by
// commas, decimal points), and for spreadsheets set up for a decimal comma
// (fields separated by semicolons, decimal commas, a UTF-8 byte order mark so
// that the names' accents are read as UTF-8).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sonde/systeme.h"

namespace sonde {

struct dialecte_csv {
    char separateur, decimale;
    bool marque_utf8;
};
inline constexpr dialecte_csv csv_simple{',', '.', false}, csv_virgule{';', ',', true};

inline constexpr std::string_view marque_utf8 = "\xEF\xBB\xBF";

// A time as ISO 8601 local time with milliseconds, with the offset from UTC
// when asked: "2026-12-22T09:30:01.250+01:00".
std::string horodatage(const heure_locale& h, bool avec_decalage = true);

// The columns that open every row: the local time without its offset (a
// date-time to spreadsheets, which keep it to the hundredth of a second and
// leave a time with an offset as text), the offset in minutes east of UTC,
// and the serial date, days since 1899-12-30 in local time to 10 decimals
// (0.01 ms), which keeps the milliseconds in a spreadsheet's number.
inline constexpr std::string_view colonnes_temps[] = {"time", "UTC offset (min)", "serial date"};
std::string champs_temps(const heure_locale& h, const dialecte_csv& d);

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
