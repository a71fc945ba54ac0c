// The plot of a recording: sonde record's CSV (either dialect) read back and
// drawn as an SVG image, one panel per channel on a shared time axis.
#pragma once
#include <string>

namespace sonde {

// The SVG of the recording `csv`, written whole to `svg` or not at all;
// erreur, naming the file and the line, when the CSV cannot be plotted (no
// rows, a single row, a column without a number, a field that is no number).
void tracer(const std::string& csv, const std::string& svg);

// FILE.csv gives FILE.svg; any other name gets .svg added.
std::string graphique_par_defaut(const std::string& csv);

}  // namespace sonde
