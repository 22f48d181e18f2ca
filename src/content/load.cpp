#include "content/load.h"

#include <algorithm>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "content/fault.h"
#include "content/forms.h"
#include "content/pictures_file.h"
#include "content/puzzle_file.h"
#include "content/tables.h"
#include "content/utf8.h"

namespace {
// Reads a content file whole. Only a regular file of at most
// kMaxContentBytes is taken: a FIFO would hold the start for ever and a
// device such as /dev/zero would fill memory.
bool read_file(const std::filesystem::path& p, std::string& out, std::string& why) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok)
        why = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        ok = false, why = "not a regular file";
    else if (st.st_size > static_cast<off_t>(kMaxContentBytes))
        ok = false, why = "larger than 4 MiB";
    out.clear();
    // Read to one byte past the cap: a file may grow after fstat.
    char buf[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false, why = std::strerror(errno);
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
        if (out.size() > kMaxContentBytes) ok = false, why = "larger than 4 MiB";
    }
    ::close(fd);
    return ok;
}

// The line of text on which byte at stands, counted from 1.
int line_of(const std::string& text, size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}
}  // namespace

std::optional<Content> load_content(const std::filesystem::path& dir, std::string& error) {
    ContentTexts texts;
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::filesystem::path file = dir / kContentFileNames[i];
        std::string why;
        if (!read_file(file, texts[i], why)) {
            error = "cannot read " + file.string() + ": " + why;
            return std::nullopt;
        }
    }
    return content_from_texts(texts, error);
}

std::optional<Content> content_from_texts(const ContentTexts& texts, std::string& error) {
    // In the order of ContentFile: the puzzles draw on the pictures read before them.
    bool (*const parse[])(const std::string&, Content&, std::string&) = {parse_answers, parse_hints, parse_pictures,
                                                                         read_puzzles};
    auto c = std::make_unique<Content>();
    for (size_t i = 0; i < texts.size(); ++i) {
        if (size_t bad = utf8_fault(texts[i]); bad != std::string::npos) {
            error = fault_at(kContentFileNames[i], line_of(texts[i], bad), "not UTF-8");
            return std::nullopt;
        }
        if (!parse[i](texts[i], *c, error)) return std::nullopt;
    }
    if (!check_content(*c, error)) return std::nullopt;
    return std::move(*c);
}
