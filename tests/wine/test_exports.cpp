// The export and import tables read back from the loaded DLL's own headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "tests/wine/hote.h"

namespace hote_wine {
namespace {

// A module handle is the address at which the image is mapped, and e_lfanew is the offset from
// there to the NT headers. The pointer returned is valid only while the module stays loaded.
const IMAGE_NT_HEADERS* entetes(HMODULE m) {
    const auto base = reinterpret_cast<const std::uint8_t*>(m);
    const auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    return reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
}

TEST(Exports, ExactementLaTableDesEntreesTrieeParNom) {
    const HMODULE m = bibliotheque();
    const auto base = reinterpret_cast<const std::uint8_t*>(m);
    const auto& rep = entetes(m)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    ASSERT_NE(rep.VirtualAddress, 0u);
    const auto exp = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + rep.VirtualAddress);
    EXPECT_EQ(exp->Base, 1u);
    EXPECT_EQ(exp->NumberOfFunctions, systemepc::table::catalogue::nombre_entrees);
    ASSERT_EQ(exp->NumberOfNames, systemepc::table::catalogue::nombre_entrees);
    const auto noms = reinterpret_cast<const DWORD*>(base + exp->AddressOfNames);
    const auto ordinaux = reinterpret_cast<const WORD*>(base + exp->AddressOfNameOrdinals);
    std::map<std::string, int> lus;
    std::string precedent;
    for (DWORD i = 0; i < exp->NumberOfNames; ++i) {
        const std::string nom = reinterpret_cast<const char*>(base + noms[i]);
        EXPECT_LT(precedent, nom) << "names must be sorted for the loader's binary search";
        precedent = nom;
        lus[nom] = ordinaux[i] + static_cast<int>(exp->Base);
    }
    for (const auto& e : systemepc::table::catalogue::entrees) {
        const std::string nom(e.nom);
        ASSERT_TRUE(lus.count(nom)) << nom;
        EXPECT_EQ(lus[nom], e.ordinal) << nom;
        EXPECT_EQ(reinterpret_cast<const void*>(GetProcAddress(m, MAKEINTRESOURCEA(e.ordinal))),
                  reinterpret_cast<const void*>(GetProcAddress(m, nom.c_str())))
            << nom;
    }
    EXPECT_EQ(GetProcAddress(m, "stdrsa"), nullptr);
}

TEST(Exports, ImporteSeulementDesBibliothequesDuSysteme) {
    const HMODULE m = bibliotheque();
    const auto base = reinterpret_cast<const std::uint8_t*>(m);
    const auto& rep = entetes(m)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    const std::set<std::string> permises = {"kernel32.dll", "user32.dll", "winmm.dll", "msvcrt.dll"};
    std::set<std::string> importees;
    // The descriptor array has no count; an entry whose Name is zero ends it.
    for (auto d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + rep.VirtualAddress); d->Name; ++d) {
        std::string nom = reinterpret_cast<const char*>(base + d->Name);
        // Module names ignore case on Windows. The unsigned char parameter matters, as tolower is
        // undefined for negative values.
        std::transform(nom.begin(), nom.end(), nom.begin(), [](unsigned char c) { return std::tolower(c); });
        importees.insert(nom);
    }
    // msvcrt.dll is allowed but not required; the three libraries checked below must be present.
    for (const auto& nom : importees) EXPECT_TRUE(permises.count(nom)) << nom;
    EXPECT_TRUE(importees.count("kernel32.dll"));
    EXPECT_TRUE(importees.count("user32.dll"));
    EXPECT_TRUE(importees.count("winmm.dll"));
}

TEST(Exports, RessourceDeVersionEnFrancais) {
    char chemin[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(bibliotheque(), chemin, MAX_PATH), 0u);
    DWORD poignee = 0;
    const DWORD taille = GetFileVersionInfoSizeA(chemin, &poignee);
    ASSERT_GT(taille, 0u);
    std::string bloc(taille, '\0');
    ASSERT_TRUE(GetFileVersionInfoA(chemin, 0, taille, bloc.data()));
    // 040C is French and 04E4 is code page 1252. An absent key gives an empty string. The text
    // found lies inside bloc, hence the copy.
    const auto valeur = [&](const char* nom) {
        char* texte = nullptr;
        UINT longueur = 0;
        const std::string cle = std::string("\\StringFileInfo\\040C04E4\\") + nom;
        return VerQueryValueA(bloc.data(), cle.c_str(), reinterpret_cast<void**>(&texte), &longueur) && texte
                   ? std::string(texte)
                   : std::string();
    };
    EXPECT_EQ(valeur("ProductName"), "Syst\xE8me PC");
    EXPECT_EQ(valeur("OriginalFilename"), "systemepc.dll");
    EXPECT_FALSE(valeur("FileDescription").empty());
    EXPECT_FALSE(valeur("FileVersion").empty());
    VS_FIXEDFILEINFO* fixe = nullptr;
    UINT longueur = 0;
    // The root block is the binary VS_FIXEDFILEINFO, not a string.
    ASSERT_TRUE(VerQueryValueA(bloc.data(), "\\", reinterpret_cast<void**>(&fixe), &longueur));
    EXPECT_EQ(fixe->dwFileType, static_cast<DWORD>(VFT_DLL));
}

}  // namespace
}  // namespace hote_wine
