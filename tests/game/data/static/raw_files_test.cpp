/*
 * Checks how the body of a static data response is read and how the update operation asks for
 * files, filters what it gets and hands it to the store. The body is plain text: a model line,
 * then files laid end to end, each found only through the length in the header before it. One
 * wrong length therefore makes the rest unreadable, and the whole body is refused. Accepted files
 * go through SaveTo into a group's store, where the next load picks them up.
 */
#include <gtest/gtest.h>

#include "support/game/LogCapture.h"
#include "support/game/StaticFileSourceMemory.h"
#include "game/data/static/FileResourcesLoader.h"
#include "game/data/static/UpdateStaticDataOperation.h"

namespace game {
namespace {

using Response = UpdateStaticDataOperation::StaticDataResponse;

TEST(StaticDataResponse, ReadsTheModelLineAndOneFile) {
    Response r;
    // The first line is the model's version and time. Each file then has a header of name, version
    // and length, followed by exactly that much text, with no separator before the next header.
    r.OnParsed("12;500\nitems;13;2\n{}");
    EXPECT_EQ(r.Error, "");
    EXPECT_EQ(r.ModelData, (ModelVersionData{12, 500}));
    ASSERT_EQ(r.Files.size(), 1u);
    EXPECT_EQ(r.Files[0].first, "items");
    EXPECT_EQ(r.Files[0].second.Data, Json("{}"));
    EXPECT_EQ(r.Files[0].second.Version, 13);
}

TEST(StaticDataResponse, CountsLengthsInUtf16Units) {
    // "é" is one unit in two bytes, the emoji two units in four bytes.
    const std::string a = "{\"t\":\"\xC3\xA9\"}";          // 9 units
    const std::string b = "[\"\xF0\x9F\x90\x9F\"]";         // 6 units
    Response r;
    // The first text is 9 units but 10 bytes long. Counting bytes would stop before its closing
    // brace and take that brace as the start of the next header.
    r.OnParsed("1;2\nlang_ru;3;9\n" + a + "units;4;6\n" + b);
    ASSERT_EQ(r.Error, "");
    ASSERT_EQ(r.Files.size(), 2u);
    EXPECT_EQ(r.Files[0].second.Data, Json(a));
    EXPECT_EQ(r.Files[1].second.Data, Json(b));

    Response split;
    split.OnParsed("1;2\nunits;4;3\n" + b);  // ends between the halves of the emoji
    EXPECT_NE(split.Error, "");
}

TEST(StaticDataResponse, KeepsTheFirstOfTwoEntriesWithOneName) {
    LogCapture log;
    Response r;
    // The second items entry is dropped with one logged error, but its two characters must still
    // be stepped over, or the units header after it would not be found.
    r.OnParsed("1;2\nitems;3;2\n{}items;4;2\n[]units;5;2\n[]");
    ASSERT_EQ(r.Error, "");
    ASSERT_EQ(r.Files.size(), 2u);
    EXPECT_EQ(r.Find("items")->Version, 3);
    EXPECT_EQ(r.Find("items")->Data, Json("{}"));
    EXPECT_EQ(log.Errors(), 1);
}

TEST(StaticDataResponse, RefusesABodyWithMoreFilesThanTheCap) {
    // Each name is different, so the rule about repeated names does not shorten the list.
    auto body = [](std::size_t files) {
        std::string text = "1;2\n";
        for (std::size_t i = 0; i < files; ++i) text += "f" + std::to_string(i) + ";1;2\n{}";
        return text;
    };
    Response full;
    full.OnParsed(body(Response::MAX_FILES));
    EXPECT_EQ(full.Error, "");
    EXPECT_EQ(full.Files.size(), Response::MAX_FILES);
    EXPECT_EQ(full.Files.back().first, "f" + std::to_string(Response::MAX_FILES - 1));

    Response over;
    over.OnParsed(body(80000));
    EXPECT_NE(over.Error.find("files"), std::string::npos) << over.Error;
    // A body over the cap is refused as a whole and not cut off at the cap.
    EXPECT_TRUE(over.Files.empty());
}

TEST(StaticDataResponse, AnUnreadableBodyKeepsNothing) {
    const char* bodies[] = {
        "12;500",                       // model line without line end
        "12\nitems;1;2\n{}",            // model line without time
        "x;500\nitems;1;2\n{}",         // model version not a number
        "1;2\nitems;1;2",               // truncated header
        "1;2\nitems;1\n{}",             // header without length
        "1;2\nitems;1;-1\n{}",          // negative length
        "1;2\nitems;1;3\n{}",           // length past the end
        "1;2\nitems;1;99999999999\n{}", // length beyond 32 bits
        "1;2\nitems;one;2\n{}",         // version not a number
    };
    // The model data must stay at its default even where the model line itself was fine, as in the
    // body whose file length runs past the end.
    for (const char* body : bodies) {
        Response r;
        r.OnParsed(body);
        EXPECT_NE(r.Error, "") << body;
        EXPECT_TRUE(r.Files.empty()) << body;
        EXPECT_EQ(r.ModelData, ModelVersionData{}) << body;
    }
}

TEST(UpdateStaticDataOperation, AsksForEveryFileWithTheVersionItHolds) {
    StaticFileSourceMemory source;
    source.Resources["Static/reg_groups"] = R"({"a":{"id":1,"ver":1}})";
    source.Resources["Static/grp_1/files_crc"] = R"({"items":3,"units":5})";
    source.Files["grp_1/files_crc.json"] = R"({"units":7})";
    FileResourcesLoader loader(source);
    UpdateStaticDataOperation op(loader, 1, {"items", "units", "lang_en"});
    // Units reports 7, the higher of built-in 5 and downloaded 7. Items has only its built-in 3,
    // and lang_en has no version anywhere, which is sent as 0.
    EXPECT_EQ(op.Request().ToJson(),
              Json::parse(R"({"files":[{"name":"items","ver":3},{"name":"units","ver":7},{"name":"lang_en","ver":0}],"model_grp":1})"));
}

TEST(UpdateStaticDataOperation, KeepsOnlyTheFilesItAskedFor) {
    StaticFileSourceMemory source;
    LogCapture log;
    FileResourcesLoader loader(source);
    UpdateStaticDataOperation op(loader, 2, {"items", "units"});
    // Items was asked for, and model_data is let through without being asked for. The other two
    // are dropped with an error each. A file saved as files_crc would land on the store's own list
    // of versions.
    op.OnParsed("1;2\nitems;3;2\n{}../x;3;2\n{}model_data;1;2\n{}files_crc;9;2\n{}");
    ASSERT_EQ(op.Response().Error, "");
    ASSERT_EQ(op.Response().Files.size(), 2u);
    EXPECT_TRUE(op.Response().Find("items"));
    EXPECT_TRUE(op.Response().Find("model_data"));
    EXPECT_FALSE(op.Response().Find("../x"));
    EXPECT_EQ(log.Errors(), 2);
}

TEST(UpdateStaticDataOperation, StoresTheReceivedFilesForTheNextLoad) {
    StaticFileSourceMemory source;
    source.Resources["Static/reg_groups"] = R"({"a":{"id":1,"ver":1},"b":{"id":2,"ver":0}})";
    source.Resources["Static/grp_1/units"] = R"({"1":{"id":1}})";
    LogCapture log;
    FileResourcesLoader loader(source);
    UpdateStaticDataOperation op(loader, 2, {"items", "units"});
    op.OnParsed("12;500\nunits;13;14\n{\"2\":{\"id\":2}}");
    auto& store = loader.GetGroup(2);
    // The count is 2 because the model line is saved as well, as a file named model_data whose
    // version is the model version, 12.
    EXPECT_EQ(op.Response().SaveTo(store), 2);
    EXPECT_EQ(store.GetFromFiles("units"), 13);
    EXPECT_EQ(store.GetFromFiles("model_data"), 12);
    EXPECT_EQ(*store.LoadJson("units"), Json::parse(R"({"2":{"id":2}})"));
    EXPECT_EQ(*store.LoadJson("model_data"), Json::parse(R"({"ver":12,"time":500})"));

    UpdateStaticDataOperation broken(loader, 2, {"items"});
    broken.OnParsed("12;500\nitems;13;99\n{}");
    // The count is taken after the failed parse, so an equal count later shows that SaveTo wrote
    // nothing, not even model_data.
    const auto writes = source.Writes;
    EXPECT_EQ(broken.Response().SaveTo(store), 0);
    EXPECT_EQ(source.Writes, writes);
    EXPECT_EQ(store.GetFromFiles("items"), 0);
}

TEST(UpdateStaticDataOperation, LogsAnUnreadableBody) {
    StaticFileSourceMemory source;
    LogCapture log;
    FileResourcesLoader loader(source);
    UpdateStaticDataOperation op(loader, 1, {"items"});
    // The header promises 5 characters and only 2 follow.
    op.OnParsed("1;2\nitems;3;5\n{}");
    EXPECT_NE(op.Response().Error, "");
    EXPECT_EQ(log.Errors(), 1);
}

} // namespace
} // namespace game
