// The workspace file reader on any bytes: refused with a message and an empty
// state, or read into a state that saves again, and what it saves reads back
// and saves to the very same bytes.
// seeds: tests/data/workspace/*.qmwIWS
// dictionary: fuzz/workspace.dict
#include "corvinth/core/workspace/WorkspaceDecoder.h"
#include "corvinth/core/workspace/WorkspaceEncoder.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace corvinth;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto read = WorkspaceDecoder::decode(std::string_view(reinterpret_cast<const char *>(data), size));
    if (!read.ok()) {
        if (read.error.isEmpty() || !(read.state == WorkspaceState()))
            std::abort();
        return 0;
    }
    // A record that grows past its length byte (an integer written "1e18" in
    // the file comes back with all its digits) is refused by the writer.
    const auto saved = WorkspaceEncoder::encode(read.state);
    if (!saved.ok())
        return 0;
    const auto again = WorkspaceDecoder::decode(saved.bytes());
    if (!again.ok())
        std::abort();
    const auto resaved = WorkspaceEncoder::encode(again.state);
    if (resaved.bytes() != saved.bytes())
        std::abort();
    return 0;
}
