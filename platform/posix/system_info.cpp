#include "platform/system_info.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/posix/environment_locale.h"
#include "texts/texts.h"

namespace quillet::platform {

CodePage CodePageFromLocale() {
    return CodePageFromCodeset(LocaleCodeset());
}

const TextTable& SystemTexts() {
    return texts::ForLocaleName(texts::MessagesLocaleName(
        std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
}

namespace {

constexpr std::uint64_t kUnknown = std::numeric_limits<std::uint64_t>::max();

// The whole of a small file of /proc or /sys; nothing when it cannot be read.
std::optional<std::string> ReadText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string text;
    std::array<char, 4096> chunk{};
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            ::close(fd);
            return got == 0 ? std::optional<std::string>(std::move(text)) : std::nullopt;
        }
        text.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

// A decimal number at the start of `text` after blanks, or nothing (as for cgroup's "max").
std::optional<std::uint64_t> LeadingNumber(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, error] =
        std::from_chars(text.data() + begin, text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() + begin) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint64_t> ReadNumber(const std::string& path) {
    const std::optional<std::string> text = ReadText(path);
    return text ? LeadingNumber(*text) : std::nullopt;
}

// The value of the "Name:" line of a /proc file such as meminfo or status, in bytes (the
// files give kB).
std::optional<std::uint64_t> KilobyteField(const std::string& text, std::string_view name) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line(text.data() + at, end - at);
        if (line.size() > name.size() && line.starts_with(name) && line[name.size()] == ':') {
            const std::optional<std::uint64_t> kilobytes =
                LeadingNumber(line.substr(name.size() + 1));
            if (kilobytes && *kilobytes <= kUnknown / 1024) {
                return *kilobytes * 1024;
            }
            return std::nullopt;
        }
        at = end + 1;
    }
    return std::nullopt;
}

std::uint64_t Remaining(std::uint64_t limit, std::uint64_t used) {
    return limit > used ? limit - used : 0;
}

// The tightest room left under the limits of a cgroup hierarchy, from the cgroup at `path`
// (as /proc/self/cgroup names it) up to the hierarchy's root. A level whose files are missing
// (a parent outside a container's view) or unlimited sets no bound.
std::uint64_t CgroupRoom(const std::string& mount, std::string_view path, const char* limitFile,
                         const char* usageFile) {
    // "/a/b" is walked as "/a/b", "/a" and "", the hierarchy's root.
    while (!path.empty() && path.back() == '/') {
        path.remove_suffix(1);
    }
    std::uint64_t room = kUnknown;
    for (;;) {
        std::string folder = mount;
        folder.append(path);
        folder.push_back('/');
        const std::optional<std::uint64_t> limit = ReadNumber(folder + limitFile);
        const std::optional<std::uint64_t> usage = ReadNumber(folder + usageFile);
        if (limit && usage) {
            room = std::min(room, Remaining(*limit, *usage));
        }
        if (path.empty()) {
            return room;
        }
        path = path.substr(0, path.rfind('/'));
    }
}

// Lines of /proc/self/cgroup: "0::/path" for cgroup v2, "N:controller,...:/path" for v1.
std::uint64_t CgroupsRoom(const std::string& systemRoot) {
    const std::optional<std::string> membership = ReadText(systemRoot + "proc/self/cgroup");
    if (!membership) {
        return kUnknown;
    }
    std::uint64_t room = kUnknown;
    std::size_t at = 0;
    while (at < membership->size()) {
        const std::size_t end = std::min(membership->find('\n', at), membership->size());
        const std::string_view line(membership->data() + at, end - at);
        at = end + 1;
        const std::size_t firstColon = line.find(':');
        const std::size_t secondColon =
            firstColon == std::string_view::npos ? firstColon : line.find(':', firstColon + 1);
        if (secondColon == std::string_view::npos) {
            continue;
        }
        const std::string_view controllers =
            line.substr(firstColon + 1, secondColon - firstColon - 1);
        const std::string_view path = line.substr(secondColon + 1);
        if (path.empty() || path.front() != '/') {
            continue;
        }
        if (line.starts_with("0::")) {
            room = std::min(room, CgroupRoom(systemRoot + "sys/fs/cgroup", path, "memory.max",
                                             "memory.current"));
            continue;
        }
        bool memory = false;
        for (std::size_t from = 0; from <= controllers.size();) {
            const std::size_t comma = std::min(controllers.find(',', from), controllers.size());
            memory = memory || controllers.substr(from, comma - from) == "memory";
            from = comma + 1;
        }
        if (memory) {
            room = std::min(room, CgroupRoom(systemRoot + "sys/fs/cgroup/memory", path,
                                             "memory.limit_in_bytes", "memory.usage_in_bytes"));
        }
    }
    return room;
}

// What a resource limit leaves above the process's current use of it (a field of
// /proc/self/status; without it, the whole limit).
std::uint64_t ResourceLimitRoom(int resource, const std::optional<std::string>& status,
                                std::string_view usageField) {
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return kUnknown;
    }
    const std::optional<std::uint64_t> used =
        status ? KilobyteField(*status, usageField) : std::nullopt;
    return Remaining(static_cast<std::uint64_t>(limit.rlim_cur), used.value_or(0));
}

}  // namespace

std::uint64_t AvailableMemoryBytes(const std::string& systemRoot) {
    std::string root = systemRoot;
    if (root.empty() || root.back() != '/') {
        root.push_back('/');
    }
    std::uint64_t room = kUnknown;
    if (const std::optional<std::string> meminfo = ReadText(root + "proc/meminfo")) {
        room = std::min(room, KilobyteField(*meminfo, "MemAvailable").value_or(kUnknown));
    }
    room = std::min(room, CgroupsRoom(root));
    // The limits are this process's own, whatever the root.
    const std::optional<std::string> status = ReadText("/proc/self/status");
    room = std::min(room, ResourceLimitRoom(RLIMIT_AS, status, "VmSize"));
    room = std::min(room, ResourceLimitRoom(RLIMIT_DATA, status, "VmData"));
    return room;
}

}  // namespace quillet::platform
