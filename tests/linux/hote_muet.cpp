// A host that prints nothing of its own unless a result is wrong, so that
// whatever else appears on its output comes from the library. Exit status 0
// when every result was right.
//   hote_muet              every entry called, then every binary output
//                          switched on, off and on again and read back
//   hote_muet boucle MS    the lights switched in turn for MS milliseconds
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/linux/hote.h"

namespace {

int toutes_les_entrees() {
    int fautes = 0;
    for (const auto& e : hote::toutes_les_entrees()) {
        const hote::resultat r = e.appeler(hote::arguments{});
        if (r.type == hote::resultat::forme::texte && !r.pointeur) {
            std::printf("%.*s returned a null text\n", static_cast<int>(e.nom.size()), e.nom.data());
            ++fautes;
        }
    }
    for (unsigned short v : {1, 0, 2, 1})
        for (unsigned short n = 0; n <= 3; ++n)
            if (E(sb)(n, v) != v || E(rsb)(n) != v || E(csbdouble)(n, v) != v || E(stdrsb)(n) != v) {
                std::printf("sb(%u, %u) or its read-back is wrong\n", n, v);
                ++fautes;
            }
    return fautes;
}

int boucle(long ms) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    int fautes = 0;
    for (unsigned i = 0; std::chrono::steady_clock::now() < fin; ++i) {
        const auto n = static_cast<unsigned short>(i % 3), v = static_cast<unsigned short>(i / 3 % 2);
        fautes += E(sb)(n, v) != v;
    }
    return fautes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "boucle") == 0) return boucle(std::atol(argv[2])) == 0 ? 0 : 1;
    return toutes_les_entrees() == 0 ? 0 : 1;
}
