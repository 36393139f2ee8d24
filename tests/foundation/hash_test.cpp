#include <gtest/gtest.h>

#include <string>

#include "foundation/hash/Base64.h"
#include "foundation/hash/Md5.h"

using foundation::HexCase;

TEST(Md5, GivesTheKnownDigestsInBothCases) {
    struct Case {
        std::string input;
        const char* lower;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(foundation::Md5Hex(c.input), c.lower);
        std::string upper = c.lower;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(foundation::Md5Hex(c.input, HexCase::Upper), upper);
    }
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(foundation::Base64Encode(plain), encoded);
        std::string back;
        ASSERT_TRUE(foundation::Base64Decode(encoded, back)) << encoded;
        EXPECT_EQ(back, plain);
    }
    std::string binary;
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    std::string back;
    ASSERT_TRUE(foundation::Base64Decode(foundation::Base64Encode(binary), back));
    EXPECT_EQ(back, binary);
    ASSERT_TRUE(foundation::Base64Decode("Zm9v\r\nYmFy ", back));
    EXPECT_EQ(back, "foobar");
}

TEST(Base64, RefusesDamagedTextAndKeepsTheOutput) {
    for (const char* bad : {"Zm9", "Zm9v!", "Z===", "Zg=a", "Zg==Zm9v", "=Zg="}) {
        std::string out = "kept";
        EXPECT_FALSE(foundation::Base64Decode(bad, out)) << bad;
        EXPECT_EQ(out, "kept");
    }
}
