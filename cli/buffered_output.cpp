#include "cli/buffered_output.h"

#include <utility>

namespace quillet::cli {

BufferedOutputFile::BufferedOutputFile(std::unique_ptr<OutputFile> inner, std::size_t capacity)
    : m_inner(std::move(inner)), m_capacity(capacity) {
    m_buffer.reserve(m_capacity);
}

void BufferedOutputFile::Flush() {
    if (m_buffer.empty()) {
        return;
    }
    try {
        m_inner->Write(m_buffer.data(), m_buffer.size());
    } catch (...) {
        // The file holds what it took; none of these bytes is offered again by a later flush.
        m_buffer.clear();
        throw;
    }
    m_buffer.clear();
}

void BufferedOutputFile::Write(const char* bytes, std::size_t count) {
    if (count > m_capacity - m_buffer.size()) {
        Flush();
        if (count >= m_capacity) {
            m_inner->Write(bytes, count);
            return;
        }
    }
    m_buffer.append(bytes, count);
}

void BufferedOutputFile::WriteParts(std::span<const std::string_view> parts) {
    std::size_t count = 0;
    for (const std::string_view part : parts) {
        count += part.size();
    }
    if (count > m_capacity - m_buffer.size()) {
        Flush();
        if (count >= m_capacity) {
            m_inner->WriteParts(parts);
            return;
        }
    }
    for (const std::string_view part : parts) {
        m_buffer.append(part);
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
