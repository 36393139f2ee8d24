#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/Json.h"

// Records whose JSON code is compiled in compiled_records.cpp only: the tests in
// fields_compiled_test.cpp reach it through the declarations alone.
namespace compiled_test {

struct ServerSpot {
    float x = 0;
    std::string secret;
    static void Describe(auto& d) {
        d.Field("x", &ServerSpot::x);
        d.Field("secret", &ServerSpot::secret).OmitDefault().Secret();
    }
};
FIELDS_RECORD(ServerSpot);

struct ServerRoute {
    int id = 0;
    std::vector<ServerSpot> spots;
    std::map<std::string, ServerSpot> named;
    std::optional<ServerSpot> home;
    static void Describe(auto& d) {
        d.Field("id", &ServerRoute::id);
        d.Field("spots", &ServerRoute::spots).OmitDefault();
        d.Field("named", &ServerRoute::named).OmitDefault();
        d.Field("home", &ServerRoute::home).OmitDefault();
    }
};
FIELDS_RECORD(ServerRoute);

/// Derives from a compiled record and is not declared itself: its own members must still
/// be read and written, never the base's alone.
struct ServerLongRoute : ServerRoute {
    int length = 0;
    static void Describe(auto& d) {
        ServerRoute::Describe(d);
        d.Field("length", &ServerLongRoute::length);
    }
};

} // namespace compiled_test
