/*
 * Checks that SecretStoreHeadless keeps its values in a file across store objects, with
 * permissions for the owner alone, and how it treats a file it cannot parse. Each test works in
 * its own temporary directory and mostly opens a second store on the same file, which stands for
 * the next run. The last test covers a store that has no file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "engine/services/FilesHeadless.h"
#include "engine/services/SecretStoreHeadless.h"
#include "support/engine/FilesFake.h"
#include "support/engine/TempDir.h"

namespace {

// `dir` has to come before `files`, whose initializer takes its path.
struct SecretsDir {
    ::test::TempDir dir;
    engine::FilesHeadless files{engine::FilesDef{.persistentDataPath = dir.Path(), .temporaryPath = {}, .resourcesPath = {}}};
    std::string Path() const { return dir.Path() + "/secrets.json"; }
    unsigned Mode() const {
        struct stat info {};
        // Keeps the permission bits and drops the file type. A file that is not there gives 0,
        // which cannot be taken for 0600.
        return ::stat(Path().c_str(), &info) == 0 ? static_cast<unsigned>(info.st_mode & 0777) : 0u;
    }
};

} // namespace

TEST(SecretStoreHeadless, KeepsValuesAcrossRunsInAFileOnlyItsOwnerReads) {
    SecretsDir device;
    {
        engine::SecretStoreHeadless store(&device.files, "secrets.json");
        EXPECT_FALSE(store.Get("auth_key"));
        // No save call follows: Set writes the file itself, as the mode check and the second store
        // rely on.
        ASSERT_TRUE(store.Set("auth_key", "k1"));
        ASSERT_TRUE(store.Set("mauth_key", "k2"));
        EXPECT_EQ(device.Mode(), 0600u);
    }
    engine::SecretStoreHeadless again(&device.files, "secrets.json");
    EXPECT_EQ(again.Get("auth_key"), "k1");
    ASSERT_TRUE(again.Remove("auth_key"));
    EXPECT_FALSE(again.Get("auth_key"));
    // Shows that Remove reached the file too, and not just the memory of `again`.
    engine::SecretStoreHeadless third(&device.files, "secrets.json");
    EXPECT_FALSE(third.Get("auth_key"));
    EXPECT_EQ(third.Get("mauth_key"), "k2");
    EXPECT_EQ(device.Mode(), 0600u) << "a replacement keeps the mode";
}

TEST(SecretStoreHeadless, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    SecretsDir device;
    std::ofstream(device.Path()) << "{broken";
    engine::SecretStoreHeadless store(&device.files, "secrets.json");
    EXPECT_FALSE(store.Get("auth_key"));
    EXPECT_TRUE(device.files.Exists(device.Path() + ".bad"));
    ASSERT_TRUE(store.Set("auth_key", "k1"));
    EXPECT_EQ(engine::SecretStoreHeadless(&device.files, "secrets.json").Get("auth_key"), "k1");
}

TEST(SecretStoreHeadless, AnUnreadableFileWhoseCopyFailsIsKeptAndNotWrittenOver) {
    SecretsDir device;
    std::ofstream(device.Path()) << "{broken";
    ::test::FilesFake files(engine::FilesDef{.persistentDataPath = device.dir.Path(), .temporaryPath = {}, .resourcesPath = {}});
    // Writes fail while the constructor runs, so the broken file cannot be copied to ".bad".
    files.failWrites = true;
    engine::SecretStoreHeadless store(&files, "secrets.json");
    files.failWrites = false;
    EXPECT_FALSE(files.Exists(device.Path() + ".bad"));
    // Writes work again by now, so the refusal is the store's own: writing would destroy the one
    // copy of the old content.
    EXPECT_FALSE(store.Set("auth_key", "k1"));
    EXPECT_EQ(files.Read(device.Path()).value_or(""), "{broken");
}

TEST(SecretStoreHeadless, WithoutAFileNameValuesLiveInMemoryOnly) {
    SecretsDir device;
    engine::SecretStoreHeadless store(&device.files, "");
    ASSERT_TRUE(store.Set("auth_key", "k1"));
    EXPECT_EQ(store.Get("auth_key"), "k1");
    EXPECT_FALSE(device.files.Exists(device.Path()));
}
