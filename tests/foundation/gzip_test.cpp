#include <gtest/gtest.h>

#include <string>

#include "foundation/compress/Gzip.h"
#include "foundation/random/Random.h"

using foundation::Gzip;

namespace {

std::string Noise(std::size_t size, std::uint64_t seed) {
    foundation::Random random(seed);
    std::string s(size, '\0');
    for (char& c : s) c = static_cast<char>(random.Next() & 255);
    return s;
}

} // namespace

TEST(Gzip, RoundTripsTextEmptyAndIncompressibleData) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\n";
    for (const std::string& input : {std::string(), std::string("a"), text, Noise(3'000'000, 7)}) {
        std::string packed, back, error;
        ASSERT_TRUE(Gzip::Compress(input, packed));
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1f);
        EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x8b);
        ASSERT_TRUE(Gzip::Decompress(packed, back, error)) << error;
        EXPECT_EQ(back, input);
    }
}

TEST(Gzip, ReadsWhatOtherToolsWriteIncludingSeveralMembers) {
    const std::string hello("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xcb\x48\xcd\xc9\xc9\xe7\x02\x00\x20\x30\x3a\x36\x06\x00\x00\x00", 26);
    std::string out, error;
    ASSERT_TRUE(Gzip::Decompress(hello, out, error)) << error;
    EXPECT_EQ(out, "hello\n");
    ASSERT_TRUE(Gzip::Decompress(hello + hello, out, error)) << error;
    EXPECT_EQ(out, "hello\nhello\n");
}

TEST(Gzip, RefusesDataPastTheCapOrDamagedAndKeepsTheOutput) {
    std::string packed;
    ASSERT_TRUE(Gzip::Compress(std::string(1'000'000, 'z'), packed));
    std::string out = "kept", error;
    EXPECT_FALSE(Gzip::Decompress(packed, out, error, 999'999));
    EXPECT_EQ(error, "gzip: more than 999999 bytes");
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(Gzip::Decompress(packed, out, error, 1'000'000)) << error;

    std::string damaged = packed;
    damaged[damaged.size() / 2] ^= 0x55;
    const std::string inputs[] = {std::string(), packed.substr(0, packed.size() - 4), damaged, packed + "junk",
                                  std::string("not gzip at all")};
    for (const std::string& input : inputs) {
        out = "kept";
        EXPECT_FALSE(Gzip::Decompress(input, out, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out, "kept");
    }
}
