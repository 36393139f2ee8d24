/*
 * Exercises LocalFileLoader from end to end with real files in a temporary folder and a scripted
 * HTTP client. A picture is downloaded, decoded and, if the caller wants it, cached under the MD5
 * of its address, so the number of recorded requests tells a cache hit from a download. Transfers
 * are answered at Poll, while loads from disk settle within the call. The later tests cover
 * sprites read from and saved to files, texture copies and the codec's size cap.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/FilesHeadless.h"
#include "foundation/http/IHttpClient.h"
#include "game/data/assets/ImageCodec.h"
#include "game/data/assets/LocalFileLoader.h"
#include "support/engine/TempDir.h"
#include "support/game/LogCapture.h"

namespace game {
namespace {

// Answers each transfer at the next Poll with the scripted response.
class HttpClientFake final : public foundation::IHttpClient {
public:
    std::vector<foundation::HttpRequest> requests;
    foundation::HttpResponse answer;

    foundation::HttpTransferId Start(const foundation::HttpRequest& request, Completion onDone) override {
        requests.push_back(request);
        // The answer is copied now, so changing `answer` afterwards affects only later requests.
        _pending.emplace_back(answer, std::move(onDone));
        // The ids count from 1, being the number of requests so far.
        return requests.size();
    }
    void Cancel(foundation::HttpTransferId) override {}
    void Poll(std::chrono::milliseconds) override {
        // Moved out before the callbacks run, so one that starts a new transfer does not disturb
        // the loop; its answer comes at the next Poll.
        auto pending = std::move(_pending);
        _pending.clear();
        for (auto& [response, done] : pending) done(response);
    }
    std::size_t ActiveCount() const override { return _pending.size(); }

private:
    std::deque<std::pair<foundation::HttpResponse, Completion>> _pending;
};

std::string Png(int w, int h) {
    // Four bytes per pixel, all 200. The width is widened to size_t before multiplying, so the
    // product is not computed in int.
    DecodedImage image{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4, 200)};
    return ImageCodec::EncodePng(image);
}

foundation::HttpResponse Delivered(std::string body) {
    foundation::HttpResponse r;
    r.result = foundation::HttpResult::Success;
    r.status = 200;
    r.body = std::move(body);
    return r;
}

struct LoaderFixture : ::testing::Test {
    ::test::TempDir dir;
    // Files lives inside the temporary folder, so it is declared after `dir` and destroyed before
    // it.
    engine::FilesHeadless files{engine::FilesDef{dir.Path(), "", ""}};
    HttpClientFake http;
    LocalFileLoader loader{files, http};

    // Runs the load to its end; the image, or the rejection's text in `error`.
    LocalFileLoader::Image Load(const std::string& address, bool useCache, std::string* error = nullptr) {
        // Stays null both when the load is rejected and when it resolves with nothing; only a
        // rejection fills `error`.
        LocalFileLoader::Image out;
        bool settled = false;
        loader.GetTexture(address, useCache)
            .Then([&](const LocalFileLoader::Image& image) {
                out = image;
                settled = true;
            })
            .Catch([&](std::exception_ptr e) {
                settled = true;
                try {
                    std::rethrow_exception(e);
                } catch (const std::exception& ex) {
                    if (error) *error = ex.what();
                }
            });
        // One Poll is enough for a download. A load answered from the cache or refused early has
        // already settled, and Poll then finds nothing to do.
        http.Poll(std::chrono::milliseconds(0));
        EXPECT_TRUE(settled);
        return out;
    }
};

TEST(LocalFileLoaderKey, IsUpperHexMd5OfTheAsciiAddress) {
    // The digest of empty input is a known MD5 value, which also fixes the upper-case hex form.
    EXPECT_EQ(LocalFileLoader::CreateMD5(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(LocalFileLoader::CreateMD5("https://cdn.example/a.png").size(), 32u);
    // The accented letter takes two UTF-8 bytes, C3 A9, but becomes a single "?", so the
    // replacement goes by character and not by byte. Two addresses that differ only in such
    // letters therefore share a key.
    EXPECT_EQ(LocalFileLoader::CreateMD5("https://cdn.example/\xC3\xA9.png"),
              LocalFileLoader::CreateMD5("https://cdn.example/?.png"));
}

TEST_F(LoaderFixture, ReadsTheCachedCopyOnTheSecondLoad) {
    const std::string url = "https://cdn.example/a.png";
    http.answer = Delivered(Png(4, 3));
    auto first = Load(url, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 4);
    EXPECT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0].method, "GET");
    // The file name is the bare digest, with no extension from the address.
    std::string path = dir.Path() + "/img_cache/" + LocalFileLoader::CreateMD5(url);
    EXPECT_EQ(loader.CachePath(url), path);
    EXPECT_TRUE(std::filesystem::exists(path));

    auto second = Load(url, true);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->height, 3);
    EXPECT_EQ(http.requests.size(), 1u) << "no web request for a cached picture";
}

TEST_F(LoaderFixture, DownloadsAgainWhenTheCacheFileIsBroken) {
    const std::string url = "https://cdn.example/b.png";
    // Plants a cache file that exists but can't be decoded, so checking for the file alone would
    // not be enough.
    ASSERT_TRUE(files.WriteAtomic(loader.CachePath(url), "not a picture"));
    http.answer = Delivered(Png(2, 2));
    LogCapture logs;
    auto image = Load(url, true);
    EXPECT_TRUE(logs.Contains("Unreadable cache file"));
    ASSERT_TRUE(image);
    EXPECT_EQ(http.requests.size(), 1u);
    // The broken file must have been replaced by the downloaded picture, or each later load would
    // download again.
    EXPECT_TRUE(ImageCodec::Decode(*files.Read(loader.CachePath(url))));
}

TEST_F(LoaderFixture, WithoutTheCacheAlwaysDownloadsAndNeverWrites) {
    const std::string url = "https://cdn.example/c.png";
    http.answer = Delivered(Png(2, 2));
    EXPECT_TRUE(Load(url, false));
    EXPECT_TRUE(Load(url, false));
    EXPECT_EQ(http.requests.size(), 2u);
    // Leaving the cache out applies to writing as well as reading.
    EXPECT_FALSE(files.Exists(loader.CachePath(url)));
}

TEST_F(LoaderFixture, RejectsAFailedDownloadAndLeavesNoFile) {
    const std::string url = "https://cdn.example/d.png";
    http.answer.result = foundation::HttpResult::ProtocolError;
    http.answer.status = 404;
    std::string error;
    EXPECT_FALSE(Load(url, true, &error));
    // A failed transfer rejects the promise, unlike bytes that arrive but are no picture, which
    // resolve with null.
    EXPECT_EQ(error, "Error while loading URL " + url);
    EXPECT_FALSE(files.Exists(loader.CachePath(url)));
}

TEST_F(LoaderFixture, GivesNothingForBadAddressesAndBytesThatAreNoPicture) {
    EXPECT_FALSE(Load("", true));
    EXPECT_FALSE(Load("cdn.example/a.png", true));
    // An empty address and one without a scheme are turned away before any request is made.
    EXPECT_TRUE(http.requests.empty());
    http.answer = Delivered("<html>");
    EXPECT_FALSE(Load("https://cdn.example/e.png", true));
    // The transfer itself succeeded, so this shows that bytes are checked before they are cached.
    EXPECT_FALSE(files.Exists(loader.CachePath("https://cdn.example/e.png")));
}

TEST_F(LoaderFixture, MakesNoSpriteOfAnEightByEightPicture) {
    std::vector<engine::ui::SpritePtr> sprites;
    // Differing by one row, the two sizes show that both sides must be 8 for the picture to be
    // refused.
    for (auto [w, h] : {std::pair{8, 8}, std::pair{8, 9}}) {
        http.answer = Delivered(Png(w, h));
        loader.GetSprite("https://cdn.example/s" + std::to_string(h) + ".png", false)
            .Then([&](const engine::ui::SpritePtr& s) { sprites.push_back(s); });
        // Polled in each round, so the sprites arrive in the order of the sizes.
        http.Poll(std::chrono::milliseconds(0));
    }
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_FALSE(sprites[0]);
    ASSERT_TRUE(sprites[1]);
    // A downloaded sprite has its pivot in the middle, while one read from a file, tested below,
    // has it at 0.
    EXPECT_FLOAT_EQ(sprites[1]->pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(sprites[1]->rect.height, 9.f);
}

TEST_F(LoaderFixture, LoadsASpriteFromAFileAndDeletesIt) {
    std::string path = dir.Path() + "/shots/a.png";
    ASSERT_TRUE(files.WriteAtomic(path, Png(3, 2)));
    ASSERT_TRUE(files.WriteAtomic(dir.Path() + "/empty.png", ""));
    engine::ui::SpritePtr sprite, empty, missing;
    loader.LoadSpriteFrom(path).Then([&](const engine::ui::SpritePtr& s) { sprite = s; });
    loader.LoadSpriteFrom(dir.Path() + "/empty.png").Then([&](const engine::ui::SpritePtr& s) { empty = s; });
    loader.LoadSpriteFrom(dir.Path() + "/none.png").Then([&](const engine::ui::SpritePtr& s) { missing = s; });
    // Checked without a Poll: reading from disk settles within LoadSpriteFrom.
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->pivot.x, 0.f);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 300.f);
    // An empty file and a missing one both give null.
    EXPECT_FALSE(empty);
    EXPECT_FALSE(missing);
    loader.DeleteFileFrom(path);
    EXPECT_FALSE(files.Exists(path));
    // A blank path must be put up with quietly; the test only needs the call to return.
    loader.DeleteFileFrom("  ");
}

// Pixels that differ from one another, so that a flipped or shifted copy shows.
DecodedImage Pattern(int w, int h) {
    DecodedImage image{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4)};
    // The bytes run 1, 8, 15 and so on, wrapping at 256: i = 37 gives 260, stored as 4. As 7 is
    // odd, no value repeats within 256 bytes, and the largest picture used here, 5 by 3, has 60.
    for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return image;
}

TEST_F(LoaderFixture, SavesASpriteAsAPngThatReadsBackPixelForPixel) {
    const DecodedImage picture = Pattern(5, 3);
    const std::string source = dir.Path() + "/in.png";
    ASSERT_TRUE(files.WriteAtomic(source, ImageCodec::EncodePng(picture)));
    engine::ui::SpritePtr sprite;
    loader.LoadSpriteFrom(source).Then([&](const engine::ui::SpritePtr& s) { sprite = s; });
    ASSERT_TRUE(sprite);
    // Saving needs the pixels kept in memory, so a sprite without them would make the rest of the
    // test meaningless.
    ASSERT_TRUE(sprite->texture && sprite->texture->HasPixels());

    const std::string target = dir.Path() + "/shots/new/out.png";
    // Puts an old file at the target first, so the save has to overwrite it.
    ASSERT_TRUE(files.WriteAtomic(target, "old"));
    loader.SaveSpriteTo(sprite, target);
    auto bytes = files.Read(target);
    ASSERT_TRUE(bytes);
    auto back = ImageCodec::Decode(*bytes);
    ASSERT_TRUE(back) << "the old file is replaced by a picture";
    EXPECT_EQ(back->width, 5);
    EXPECT_EQ(back->height, 3);
    // Equal bytes rule out a flip, a shift or a swap of channels on the way through load, save and
    // decode.
    EXPECT_EQ(back->rgba, picture.rgba);
}

TEST_F(LoaderFixture, ASpriteWithoutPixelsIsNotSaved) {
    LogCapture logs;
    const std::string target = dir.Path() + "/out.png";
    // This sprite has a size and a name but no pixel data, so the save logs an error and writes
    // nothing.
    loader.SaveSpriteTo(engine::ui::Sprite::Create("frame", 4, 4), target);
    // A null sprite is ignored and must not create the file either.
    loader.SaveSpriteTo(nullptr, target);
    EXPECT_TRUE(logs.Contains("Texture 'frame' convert error"));
    EXPECT_FALSE(files.Exists(target));
}

TEST_F(LoaderFixture, ADuplicateTextureIsACopyOfItsOwn) {
    const std::string url = "https://cdn.example/p.png";
    http.answer = Delivered(ImageCodec::EncodePng(Pattern(4, 2)));
    auto original = Load(url, false);
    ASSERT_TRUE(original && original->HasPixels());
    // A copy by value, kept to compare with after the duplicate is changed.
    const auto pixels = original->pixels;
    auto copy = LocalFileLoader::DuplicateTexture(original);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), original.get());
    EXPECT_EQ(copy->width, 4);
    EXPECT_EQ(copy->height, 2);
    EXPECT_EQ(copy->pixels, pixels);
    // Zeroes the duplicate only; if both shared one buffer, the original would change too.
    copy->pixels.assign(copy->pixels.size(), 0);
    EXPECT_EQ(original->pixels, pixels) << "changing the copy leaves the original alone";
    EXPECT_FALSE(LocalFileLoader::DuplicateTexture(nullptr));
}

TEST(ImageCodec, RefusesPicturesOverTheSizeCap) {
    EXPECT_TRUE(ImageCodec::Decode(Png(64, 8)));
    // One pixel too wide and a single row high: the cap holds for each side by itself, however
    // small the picture is.
    EXPECT_FALSE(ImageCodec::Decode(Png(ImageCodec::MAX_SIDE + 1, 1)));
    // These 8 bytes are the PNG signature alone, so a right beginning is not enough to pass as a
    // picture.
    EXPECT_FALSE(ImageCodec::Decode(std::string_view("\x89PNG\r\n\x1a\n", 8)));
}

} // namespace
} // namespace game
