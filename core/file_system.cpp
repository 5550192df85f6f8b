/*
 * Gives OutputFile its default WriteParts: the parts are joined into one buffer and handed to
 * Write in a single call.
 */
#include "core/file_system.h"

namespace quillet {

void OutputFile::WriteParts(std::span<const std::string_view> parts) {
    std::size_t size = 0;
    for (const std::string_view part : parts) {
        size += part.size();
    }
    // Reserving the summed size first means the appends never reallocate.
    std::string joined;
    joined.reserve(size);
    for (const std::string_view part : parts) {
        joined.append(part);
    }
    Write(joined.data(), joined.size());
}

}  // namespace quillet
