// A host that prints nothing of its own unless a result is wrong, so that
// whatever else appears on its output comes from the library: calls every
// entry, then switches every binary output on, off and on again and reads
// each back. Exit status 0 when every result was right.
#include <cstdio>

#include "tests/linux/hote.h"

int main() {
    int fautes = 0;
    for (const auto& e : hote::toutes_les_entrees()) {
        const hote::resultat r = e.appeler(hote::arguments{});
        if (r.type == hote::resultat::sorte::texte && !r.pointeur) {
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
    return fautes == 0 ? 0 : 1;
}
