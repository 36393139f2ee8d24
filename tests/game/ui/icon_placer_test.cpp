/*
 * Runs IconPlacer against real pictures and checks what an Image shows before, during and after a
 * load. The placer reads its sources from static state, so the fixture installs pointers to its
 * own asset manager and downloader and takes them out again at the end. Asset loads settle while
 * the engine is stepped, so those tests call Frames. Downloads wait in the held HTTP client and
 * settle inside AnswerWithPicture, with no frame needed. The last test converts a tree of sprite
 * renderers and loads nothing through these sources.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/UiComponents.h"
#include "engine/rendering/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/assets/AssetsLoader.h"
#include "game/data/assets/AssetsManager.h"
#include "game/data/assets/BuiltInAssetSource.h"
#include "game/data/assets/LocalFileLoader.h"
#include "game/ui/IconPlacer.h"
#include "support/HttpClientHeld.h"
#include "support/game/LogCapture.h"
#include "TestsDir.h"

namespace game {
namespace {

// Stands for a remote picture. The held client keeps the request, so only the text matters, and it
// returns as the name of the instantiated object.
constexpr const char* ADDRESS = "http://127.0.0.1:1/pictures/a.png";

// Pictures from the repository's assets; downloads held until the test answers them.
struct Icons : ::testing::Test {
    LogCapture log;
    engine::Engine engine;
    // Declaration order matters: the asset objects are built from the engine and from each other,
    // and the downloader from the client below. Members are destroyed in reverse, so each one goes
    // before what it was built from.
    BuiltInAssetSource builtIn{engine};
    AssetsLoader loader{builtIn, builtIn};
    AssetsManager assets{engine, loader};
    ::test::HttpClientHeld http;
    LocalFileLoader downloads{engine.GetFiles(), http};

    Icons() { IconPlacer::SetSources(&assets, &downloads); }
    // The destructor body runs before the members are destroyed, so the static pointers are
    // cleared while their targets still exist and cannot leak into the next test.
    ~Icons() override { IconPlacer::SetSources(nullptr, nullptr); }

    // Starts with a sprite named "old", so a test can tell a picture that was replaced from one
    // that was left alone.
    engine::ui::Image& NewImage() {
        engine::GameObject& o = engine.CreateObject("Image");
        o.AddComponent<engine::ui::RectTransform>();
        auto& image = o.AddComponent<engine::ui::Image>();
        image.SetSprite(engine::ui::Sprite::Create("old", 8, 8));
        return image;
    }
    void Frames(int n = 2) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
    }
    // Completes the oldest held download with a picture from the repository. At least one transfer
    // must be waiting, because front() on an empty list is undefined. The file is opened in binary
    // mode so that no platform translates its bytes.
    void AnswerWithPicture() {
        std::ifstream in(std::string(GAME_TESTS_DIR) + "/../assets/img/icons/Money1.png", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        auto t = std::move(http.transfers.front());
        // Taken off the list before the callback runs, so a request started by that callback
        // cannot disturb the entry being answered.
        http.transfers.erase(http.transfers.begin());
        t.onDone(foundation::HttpResponse{foundation::HttpResult::Success, 200, bytes.str(), ""});
    }
};

TEST_F(Icons, PathLoadIsTransparentUntilThePictureArrives) {
    for (bool preserve : {false, true}) {
        engine::ui::Image& image = NewImage();
        // Set to the opposite of what the load asks for, so the last check passes only if the load
        // itself wrote the value.
        image.SetPreserveAspect(!preserve);
        bool settled = false;
        IconPlacer::LoadFromAssets(&image, "img/icons/Shell", preserve, true, false).Then([&](const engine::ui::SpritePtr&) {
            settled = true;
        });
        // No frame has run yet: the call itself makes the image transparent, while the old sprite
        // stays in place until the new one arrives.
        EXPECT_EQ(image.GetColor().a, 0.f);
        EXPECT_EQ(image.GetSprite()->name, "old");
        Frames();
        ASSERT_TRUE(settled);
        EXPECT_EQ(image.GetColor().a, 1.f);
        EXPECT_EQ(image.GetSprite()->name, "Shell");
        EXPECT_EQ(image.PreserveAspect(), preserve);
    }
}

TEST_F(Icons, MissingPathWarnsAndHidesOnlyWhenAsked) {
    for (bool hide : {true, false}) {
        engine::ui::Image& image = NewImage();
        // Drops the warning of the first pass, which would otherwise satisfy the check in the
        // second.
        log.Clear();
        IconPlacer::LoadFromAssets(&image, "img/icons/NoSuchIcon", true, hide, false);
        Frames();
        EXPECT_TRUE(log.Contains("No image img/icons/NoSuchIcon"));
        // The old sprite stays in both cases; the flag decides only whether it ends up invisible
        // (0) or shown again (1).
        EXPECT_EQ(image.GetColor().a, hide ? 0.f : 1.f);
        EXPECT_EQ(image.GetSprite()->name, "old");
    }
}

TEST_F(Icons, NoImageRejects) {
    bool rejected = false;
    // The cast gives the null pointer a type, which a bare nullptr does not carry.
    IconPlacer::LoadFromAssets(static_cast<engine::ui::Image*>(nullptr), "img/icons/Shell", true, true, false)
        .Catch([&](const std::exception_ptr&) {
            rejected = true;
            return engine::ui::SpritePtr();
        });
    // Checked without stepping the engine, so the rejection has to reach the handler during the
    // call.
    EXPECT_TRUE(rejected);
}

TEST_F(Icons, InstantiateTextureRejectsAnEmptyAddress) {
    auto& parent = engine.CreateObject("Parent");
    auto& rect = parent.AddComponent<engine::ui::RectTransform>();
    std::string message;
    IconPlacer::LoadAndInstantiateTexture(&rect, "", true).Catch([&](const std::exception_ptr& e) {
        try {
            // An exception_ptr cannot be read directly; rethrowing it is the way to reach its
            // message.
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            message = ex.what();
        }
        return engine::Handle<engine::ui::RectTransform>();
    });
    EXPECT_EQ(message, "LoadAndInstantiateTexture: Empty or null url");
    // The refusal comes before any request is made.
    EXPECT_TRUE(http.transfers.empty());
}

TEST_F(Icons, InstantiatedTextureHasThePictureSize) {
    auto& parent = engine.CreateObject("Parent");
    auto& rect = parent.AddComponent<engine::ui::RectTransform>();
    engine::Handle<engine::ui::RectTransform> made;
    IconPlacer::LoadAndInstantiateTexture(&rect, ADDRESS, false).Then([&](const engine::Handle<engine::ui::RectTransform>& h) {
        made = h;
    });
    // Must hold before the answer, which takes the first waiting transfer.
    ASSERT_EQ(http.transfers.size(), 1u);
    AnswerWithPicture();
    ASSERT_TRUE(made.IsValid());
    EXPECT_EQ(made->GetGameObject().Name(), ADDRESS);
    EXPECT_EQ(made->SizeDelta(), glm::vec2(64.f, 64.f));
    EXPECT_EQ(made->GetGameObject().Parent(), &parent);
}

TEST_F(Icons, TargetGoneMidLoadStillSettles) {
    engine::ui::Image& image = NewImage();
    bool textureSettled = false;
    IconPlacer::LoadTexture(&image, ADDRESS, false, true).Then([&] { textureSettled = true; });
    auto& parent = engine.CreateObject("Parent");
    parent.AddComponent<engine::ui::RectTransform>();
    bool iconSettled = false;
    engine::Handle<engine::ui::Image> icon;
    IconPlacer::SpawnIcon(static_cast<const Item*>(nullptr), &parent.GetTransform())
        .Then([&](const engine::Handle<engine::ui::Image>& h) {
            iconSettled = true;
            icon = h;
        });
    engine.Destroy(image.GetGameObject());
    engine.Destroy(parent);
    // The frames run before the answer, so the picture arrives when its image has already been
    // destroyed. The promises must still settle, or code waiting on them would hang; the icon's
    // handle then comes back invalid.
    Frames();
    AnswerWithPicture();
    EXPECT_TRUE(textureSettled);
    EXPECT_TRUE(iconSettled);
    EXPECT_FALSE(icon.IsValid());
}

TEST_F(Icons, DownloadedPictureShowsOpaque) {
    engine::ui::Image& image = NewImage();
    IconPlacer::LoadTexture(&image, ADDRESS, false, true);
    EXPECT_EQ(image.GetColor().a, 0.f);
    AnswerWithPicture();
    EXPECT_EQ(image.GetColor().a, 1.f);
    EXPECT_TRUE(image.PreserveAspect());
    EXPECT_EQ(image.GetSprite()->texture->width, 64);
}

TEST_F(Icons, SpriteTreeBecomesNestedImages) {
    // Ship (no picture) > Hull (picture, 100 x 50 at x 10) > Flag (picture); Ship > Empty.
    engine::GameObject& ship = engine.CreateObject("Ship");
    engine::GameObject& hull = engine.CreateObject("Hull", &ship);
    auto& hullRect = hull.AddComponent<engine::ui::RectTransform>();
    hullRect.SetSizeDelta({100.f, 50.f});
    hullRect.SetLocalPosition({10.f, 0.f, 0.f});
    hull.AddComponent<engine::SpriteRenderer>().SetSprite("hull");
    engine::GameObject& flag = engine.CreateObject("Flag", &hull);
    // Flag has no RectTransform of its own, yet its copy must still become an Image nested under
    // the copy of Hull.
    flag.AddComponent<engine::SpriteRenderer>().SetSprite("flag");
    engine.CreateObject("Empty", &ship);
    auto& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::RectTransform>();

    engine::ui::RectTransform* copy = IconPlacer::TransformSpriteRenderersToImages(&ship, &canvas.GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetGameObject().Name(), "Ship");
    EXPECT_EQ(copy->GetGameObject().GetComponent<engine::ui::Image>(), nullptr);
    ASSERT_EQ(copy->GetGameObject().ChildCount(), 1u) << "the branch without pictures is left out";
    engine::GameObject* hullCopy = copy->GetGameObject().GetChild(0);
    ASSERT_NE(hullCopy->GetComponent<engine::ui::Image>(), nullptr);
    EXPECT_EQ(hullCopy->GetComponent<engine::ui::Image>()->GetSprite()->name, "hull");
    ASSERT_EQ(hullCopy->ChildCount(), 1u);
    EXPECT_EQ(hullCopy->GetChild(0)->GetComponent<engine::ui::Image>()->GetSprite()->name, "flag");
    // Sized to its converted children: x from 10 - 50 to 10 + 50, y from -25 to 25.
    EXPECT_EQ(copy->SizeDelta(), glm::vec2(100.f, 50.f));

    engine::GameObject& bare = engine.CreateObject("Bare");
    engine.CreateObject("Child", &bare);
    // With no picture anywhere in the tree the result is null and nothing is added: the canvas
    // still holds just the copy of Ship.
    EXPECT_EQ(IconPlacer::TransformSpriteRenderersToImages(&bare, &canvas.GetTransform()), nullptr);
    EXPECT_EQ(canvas.ChildCount(), 1u);
}

} // namespace
} // namespace game
