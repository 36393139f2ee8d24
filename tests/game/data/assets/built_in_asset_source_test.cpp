/*
 * Reads built-in assets synchronously through a real engine, checking a material file and the
 * names that must give nothing.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/animation/SkeletonDataAsset.h"
#include "engine/ui/Material.h"
#include "game/data/assets/BuiltInAssetSource.h"

namespace game {
namespace {

struct BuiltInSource : ::testing::Test {
    engine::Engine engine;
    BuiltInAssetSource source{engine};
};

TEST_F(BuiltInSource, MaterialFileReadWithItsShader) {
    auto loaded = source.LoadSync("Fonts/white_red", typeid(engine::ui::Material));
    ASSERT_TRUE(loaded);
    // LoadSync returns an untyped pointer, so the cast must name the type that was asked for.
    auto* material = static_cast<engine::ui::Material*>(loaded.get());
    EXPECT_EQ(material->Shader(), "UI/Font Gradient");
    EXPECT_EQ(material->Name(), "white_red");
}

TEST_F(BuiltInSource, MissingOrUnsafeNamesGiveNothing) {
    // An absent file, a path that climbs out of its folder, an absolute path and an empty one,
    // each tried for two asset types.
    for (const char* path : {"Fonts/none", "../assets/Fonts/white_red", "/etc/passwd", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(source.LoadSync(path, typeid(engine::ui::Material)));
        EXPECT_FALSE(source.LoadSync(path, typeid(engine::SkeletonDataAsset)));
    }
}

} // namespace
} // namespace game
