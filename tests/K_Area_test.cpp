#include "K_Area.h"

#include <gtest/gtest.h>

#include <string>

namespace ovrgen {
namespace {

// Records are equal only when all eight fields are: a field left out of the comparison would let
// the tests that compare records miss a wrong value in it.
TEST(K_Area, EqualOnlyWhenEveryFieldIs) {
    const K_Area base{"SE", "Unit", "7", "o", "k", "3", "0", "Describe it."};
    std::string K_Area::*const campos[] = {
        &K_Area::STR_KA,    &K_Area::STR_KU,     &K_Area::NUM_SEC,    &K_Area::COD_T,
        &K_Area::COD_LEVEL, &K_Area::NUM_TIER_1, &K_Area::NUM_TIER_2, &K_Area::STR_DESCRIPTION};
    EXPECT_EQ(base, base);
    for (std::string K_Area::*campo : campos) {
        K_Area otro = base;
        otro.*campo += "x";
        EXPECT_NE(base, otro) << "field changed to " << otro.*campo;
        EXPECT_FALSE(base == otro) << "field changed to " << otro.*campo;
    }
}

}  // namespace
}  // namespace ovrgen
