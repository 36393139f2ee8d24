#include "compiled_records.h"

namespace compiled_test {

FIELDS_RECORD_DEFINE(ServerSpot)
FIELDS_RECORD_DEFINE(ServerRoute)

} // namespace compiled_test
