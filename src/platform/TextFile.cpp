#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string_view>

namespace zb {

namespace {

// Collects lines from the bytes of a file as they arrive, keeping at most one line's worth of
// text beyond the limit in memory.
class LineCollector {
public:
    explicit LineCollector(const LineLimits& limits) : limits_(limits) {}

    bool Full() const { return lines_.size() >= limits_.maxLines; }

    void Take(std::string_view bytes) {
        while (!bytes.empty() && !Full()) {
            const size_t end = bytes.find('\n');
            Append(bytes.substr(0, end));
            if (end == std::string_view::npos) return;
            EndLine();
            bytes.remove_prefix(end + 1);
        }
    }

    // A last line without a line end counts like the others.
    std::vector<std::string> Finish() {
        if ((!line_.empty() || overLong_) && !Full()) EndLine();
        return std::move(lines_);
    }

private:
    void Append(std::string_view part) {
        if (overLong_) return;
        if (part.size() > Room()) {
            overLong_ = true;
            line_.clear();
            line_.shrink_to_fit();
            return;
        }
        line_.append(part);
    }

    // What the current line may still grow by: one character more than the limit, for the CR
    // of a CR LF line end.
    size_t Room() const {
        const size_t cap = limits_.maxLineLength == std::numeric_limits<size_t>::max() ? limits_.maxLineLength
                                                                                      : limits_.maxLineLength + 1;
        return cap - line_.size();
    }

    void EndLine() {
        if (!line_.empty() && line_.back() == '\r') line_.pop_back();
        if (overLong_ || line_.size() > limits_.maxLineLength) line_.clear();
        lines_.push_back(std::move(line_));
        line_.clear();
        overLong_ = false;
    }

    LineLimits limits_;
    std::vector<std::string> lines_;
    std::string line_;
    bool overLong_ = false;
};

}  // namespace

std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path, const LineLimits& limits) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    LineCollector collector(limits);
    std::vector<char> buffer(64 * 1024);
    while (!collector.Full() && in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        collector.Take(std::string_view(buffer.data(), static_cast<size_t>(in.gcount())));
    }
    return collector.Finish();
}

namespace {

// mkstemp gives the owner alone access; the settings files are kept readable as before.
constexpr mode_t kFileMode = 0644;

bool WriteAll(int fd, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a directory that cannot be synced is no reason to fail.
void SyncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteLinesReplacing(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::string data;
    for (const auto& line : lines) {
        data += line;
        data += "\r\n";
    }
    return WriteFileReplacing(path, data);
}

bool WriteFileReplacing(const std::filesystem::path& path, std::string_view data) {
    // mkstemp makes a new file of a name nobody else uses, in the same folder so that the
    // rename stays on one file system.
    std::string temp = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    const bool written = ::fchmod(fd, kFileMode) == 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    SyncDirectory(path.parent_path());
    return true;
}

std::optional<std::string> ReadFileBounded(const std::filesystem::path& path, size_t maxBytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Read to the end, not to the size measured: the file may have been replaced meanwhile.
    std::string bytes;
    std::vector<char> buffer(64 * 1024);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        bytes.append(buffer.data(), static_cast<size_t>(in.gcount()));
        if (bytes.size() > maxBytes) return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace zb
