/*
 * Owns one POSIX file descriptor, closes it on destruction or Reset, and passes it on only by
 * move, leaving the source at -1.
 */
#pragma once

#include <unistd.h>

#include <utility>

namespace quillet::platform {

// A file descriptor that is closed when it goes out of scope, unless released first.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) noexcept : m_fd(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd(UniqueFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            // Closes the descriptor held now before taking the other's; the self-check keeps a
            // self-move from closing its own.
            Reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    ~UniqueFd() { Reset(); }

    [[nodiscard]] int Get() const noexcept { return m_fd; }
    [[nodiscard]] explicit operator bool() const noexcept { return m_fd >= 0; }
    // The caller must now close the descriptor, since this object holds -1.
    int Release() noexcept { return std::exchange(m_fd, -1); }
    void Reset() noexcept {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

private:
    int m_fd;
};

}  // namespace quillet::platform
