// Outside text through the JSON reader: it must refuse or read, never crash; what it reads must
// survive a compact write and a second read, and every value must give an integer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/json/json.h"

namespace {
void readEveryInt(const Json& value) {
    (void)readInt(value);
    if (!value.is_structured()) return;
    for (auto member = value.begin(); member != value.end(); ++member) {
        if (value.is_object()) (void)readInt(value, member.key());
        readEveryInt(*member);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const JsonReadResult first = readJson({reinterpret_cast<const char*>(data), size});
    if (!first) return 0;
    readEveryInt(first.value);
    const JsonReadResult again = readJson(writeCompact(first.value));
    if (!again || again.value != first.value) std::abort();
    return 0;
}
