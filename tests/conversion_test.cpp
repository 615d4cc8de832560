#include "conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "registros.h"

namespace ovrgen {
namespace {

TEST(Convertir, AppendsTheRedistributedRowsAfterTheLoopRows) {
    const std::string documento =
        "PL/U1 1\n[3 Core-Tier1 hours]\nTopics:\n1. First unit outcome here. [Knowledge]\n"
        "PL/U2 2\n[2 Core-Tier1 hours]\nTopics:\n1. Second unit outcome here. [Application]\n";
    const std::vector<K_Area> bucle = Registros(LeerDocumento(documento));
    const std::vector<K_Area> todo = Registros(Convertir(documento));
    ASSERT_EQ(bucle.size(), 4u);
    ASSERT_EQ(todo.size(), 6u);
    EXPECT_TRUE(std::equal(bucle.begin(), bucle.end(), todo.begin()));
    EXPECT_EQ(todo[4], (K_Area{"PL", "U1", "7", "o", "a", "2", "0", "Second unit outcome here."}));
    EXPECT_EQ(todo[5], todo[4]);
}

}  // namespace
}  // namespace ovrgen
