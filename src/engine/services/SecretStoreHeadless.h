#pragma once

#include <map>
#include <string>

#include "engine/services/SecretStore.h"

namespace engine {

class Files;

/// Secrets in one JSON object file of the persistent data directory, readable by the
/// owner only (mode 0600), replaced
/// atomically at every change. Without a file name the values live in memory only. A
/// file that does not parse is set aside as "<file>.bad" and the store starts empty.
class SecretStoreHeadless : public SecretStore {
public:
    /// `files` is kept and must outlive this; an empty `fileName` keeps memory only.
    SecretStoreHeadless(Files* files, std::string fileName);
    SecretStoreHeadless() : SecretStoreHeadless(nullptr, {}) {}

    std::optional<std::string> Get(std::string_view key) const override;
    bool Set(std::string_view key, std::string_view value) override;
    bool Remove(std::string_view key) override;

private:
    void Load();
    bool Write();

    Files* _files;
    std::string _fileName;
    std::string _path;
    bool _keepFile = false;  // an unreadable file that could not be set aside
    std::map<std::string, std::string, std::less<>> _values;
};

} // namespace engine
