#include "cli/buffered_output.h"

#include <cstring>
#include <utility>

namespace quillet::cli {

BufferedOutputFile::BufferedOutputFile(std::unique_ptr<OutputFile> inner, std::size_t capacity)
    : m_inner(std::move(inner)),
      m_capacity(capacity),
      m_buffer(std::make_unique_for_overwrite<char[]>(capacity)) {  // NOLINT(*-avoid-c-arrays)
}

void BufferedOutputFile::Append(std::string_view bytes) noexcept {
    if (!bytes.empty()) {
        std::memcpy(m_buffer.get() + m_used, bytes.data(), bytes.size());
        m_used += bytes.size();
    }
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
    std::unique_ptr<OutputFile> file = m_inner.OpenOutput(path);
    if (!file) {
        return nullptr;
    }
    return std::make_unique<BufferedOutputFile>(std::move(file), m_capacity);
}

}  // namespace quillet::cli
