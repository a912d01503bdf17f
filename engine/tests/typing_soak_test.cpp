// Thousands of key sets made from random definition-file text, each typed
// into with random keys, holds, repeats, modifiers and waits through the real
// hook, with the index and with the walk over the rules. A fixed seed and a
// few hundred cases by default; SWIVEL_SOAK_CASES and SWIVEL_SOAK_SEED run
// longer or other cases, and SWIVEL_SOAK_DUMP names a file for the first
// failing case's bytes, an input of the fuzz target fuzz_typing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "testsupport/tempdesk.h"
#include "testsupport/typingcase.h"

namespace {

unsigned long envNumber(const char* name, unsigned long fallback)
{
    const char* v = std::getenv(name);
    return (v != nullptr && *v != '\0') ? std::strtoul(v, nullptr, 10) : fallback;
}

TEST(typingSoak, randomKeySetsAndTypingKeepEveryProperty)
{
    const std::string root = testsupport::bootTempDesktop("swivel-soak", typingcase::desktopConfig());
    ASSERT_FALSE(root.empty());
    ASSERT_TRUE(typingcase::startWorld());
    const unsigned long cases = envNumber("SWIVEL_SOAK_CASES", 600);
    const unsigned long seed = envNumber("SWIVEL_SOAK_SEED", 20270102);
    std::mt19937 rng(static_cast<uint32_t>(seed));
    typingcase::tally t;
    std::vector<uint8_t> bytes;
    for (unsigned long i = 0; i < cases; ++i) {
        bytes.resize(64 + rng() % 700);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(rng());
        const uint64_t before = t.faults;
        typingcase::runCase(bytes.data(), bytes.size(), &t);
        if (t.faults != before && before == 0) {
            ADD_FAILURE() << "case " << i << " of seed " << seed << ": " << t.firstFault;
            // The case as an input of the fuzz target fuzz_typing, to run again.
            if (const char* dump = std::getenv("SWIVEL_SOAK_DUMP")) {
                if (FILE* f = std::fopen(dump, "wb")) {
                    std::fwrite(bytes.data(), 1, bytes.size(), f);
                    std::fclose(f);
                }
            }
        }
    }
    std::printf("soak: seed %lu, %llu cases, %llu key sets, %llu rules, %llu keys typed, "
                "%llu properties checked, %llu faults\n",
                seed, static_cast<unsigned long long>(t.cases),
                static_cast<unsigned long long>(t.keySets), static_cast<unsigned long long>(t.rules),
                static_cast<unsigned long long>(t.keys),
                static_cast<unsigned long long>(t.properties),
                static_cast<unsigned long long>(t.faults));
    EXPECT_EQ(t.cases, cases);
    EXPECT_EQ(t.faults, 0u) << t.firstFault;
    testsupport::shutdownTempDesktop(root);
}

}  // namespace
