// Fixture: the instrument with the stand-in clock, state back to zero.
#pragma once
#include <gtest/gtest.h>

#include "channels/channels.h"
#include "channels/horloge.h"
#include "tests/substitut/substitut.h"

namespace systemepc::channels {

inline platform::heure_locale heure(std::uint16_t a, std::uint16_t mo, std::uint16_t j, std::uint16_t h,
                                    std::uint16_t mi, std::uint16_t s, std::uint16_t ms) {
    return {a, mo, j, h, mi, s, ms};
}

class Instrument : public ::testing::Test {
protected:
    void SetUp() override {
        substitut::reinitialiser();
        remettre_a_zero();
    }
};

}  // namespace systemepc::channels
