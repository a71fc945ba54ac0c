// sonde's command line: a command's words, its options and the values they
// take (sonde/ligne_commande.cpp).
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sonde {

// A command's words: positional ones, and options with their values.
struct mots_commande {
    std::vector<std::string> positionnels;
    std::map<std::string, std::string> options;
    bool aide = false;
};

// The words read, each option one of permises with a value; erreur_usage otherwise.
mots_commande analyser(std::span<const std::string> mots, std::initializer_list<std::string_view> permises);
std::string option(const mots_commande& m, const std::string& nom, const std::string& defaut = {});
void refuser_positionnels(const mots_commande& m, std::size_t permis, std::string_view commande);

// --dll, the library beside sonde by default.
std::string chemin_dll(const mots_commande& m);
// The library a path names: the path itself, or in a folder the library of
// this system it holds (a folder the loader would refuse with a vaguer reason).
std::string dans_dossier(const std::string& chemin);

// --duration in seconds, none without it.
std::optional<std::chrono::milliseconds> lire_duree(const mots_commande& m);
// --period: milliseconds, bare or with the unit ms, or seconds with the unit s: 100, 100ms, 0.5s.
std::chrono::milliseconds lire_periode(const mots_commande& m, std::uint32_t defaut);

}  // namespace sonde
