#include "cli/buffered_output.h"

#include <cstring>
#include <utility>

namespace quillet::cli {

BufferedOutputFile::BufferedOutputFile(std::unique_ptr<OutputFile> inner, std::size_t capacity)
    : m_inner(std::move(inner)),
      m_capacity(capacity),
      m_buffer(std::make_unique_for_overwrite<char[]>(capacity)) {  // NOLINT(*-avoid-c-arrays)
}

namespace {

// Copies of a fixed size become plain moves; two of them, overlapping, cover any count between
// that size and twice it. Names and titles are mostly that short, and a call to memcpy would
// cost more than the copy.
template <std::size_t kSize>
void CopyOverlapping(char* to, const char* from, std::size_t count) noexcept {
    std::memcpy(to, from, kSize);
    std::memcpy(to + count - kSize, from + count - kSize, kSize);
}

void Copy(char* to, const char* from, std::size_t count) noexcept {
    if (count >= 16) {
        if (count <= 32) {
            CopyOverlapping<16>(to, from, count);
        } else {
            std::memcpy(to, from, count);
        }
    } else if (count >= 8) {
        CopyOverlapping<8>(to, from, count);
    } else if (count >= 4) {
        CopyOverlapping<4>(to, from, count);
    } else {
        for (std::size_t at = 0; at < count; ++at) {
            to[at] = from[at];
        }
    }
}

}  // namespace

void BufferedOutputFile::Append(std::string_view bytes) noexcept {
    Copy(m_buffer.get() + m_used, bytes.data(), bytes.size());
    m_used += bytes.size();
}

void BufferedOutputFile::Flush() {
    if (m_used == 0) {
        return;
    }
    // Emptied before the write: after a failure the file holds what it took, and none of these
    // bytes is offered again by a later flush.
    const std::size_t held = std::exchange(m_used, 0);
    m_inner->Write(m_buffer.get(), held);
}

void BufferedOutputFile::Write(const char* bytes, std::size_t count) {
    if (count > m_capacity - m_used) {
        Flush();
        if (count >= m_capacity) {
            m_inner->Write(bytes, count);
            return;
        }
    }
    Append({bytes, count});
}

void BufferedOutputFile::WriteParts(std::span<const std::string_view> parts) {
    std::size_t count = 0;
    for (const std::string_view part : parts) {
        count += part.size();
    }
    if (count > m_capacity - m_used) {
        Flush();
        if (count >= m_capacity) {
            m_inner->WriteParts(parts);
            return;
        }
    }
    for (const std::string_view part : parts) {
        Append(part);
    }
}

void BufferedOutputFile::Close() {
    try {
        Flush();
    } catch (...) {
        m_inner->Abort();
        throw;
    }
    m_inner->Close();
}

void BufferedOutputFile::Abort() noexcept {
    try {
        Flush();
    } catch (...) {  // NOLINT(bugprone-empty-catch): the run is being cancelled already
    }
    m_inner->Abort();
}

std::unique_ptr<OutputFile> BufferedOutputFileSystem::OpenOutput(const std::string& path) {
    return Buffered(Inner().OpenOutput(path));
}

std::unique_ptr<OutputFile> BufferedOutputFileSystem::OpenReplacingOutput(const std::string& path) {
    return Buffered(Inner().OpenReplacingOutput(path));
}

std::unique_ptr<OutputFile> BufferedOutputFileSystem::Buffered(
    std::unique_ptr<OutputFile> file) const {
    if (!file) {
        return nullptr;
    }
    return std::make_unique<BufferedOutputFile>(std::move(file), m_capacity);
}

}  // namespace quillet::cli
