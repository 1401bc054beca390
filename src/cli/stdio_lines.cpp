// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "cli/stdio_lines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tavrix::cli {

namespace {
// Size of each read from standard input; a line longer than this spans several blocks and is
// gathered in line_.
constexpr std::size_t kReadBlock = 64 * 1024;
}  // namespace

bool LineReader::Next(std::string_view& line) {
    // buffer_ holds one block and begin_ marks its unread part, so searching from begin_ skips the
    // lines already handed out.
    const std::size_t end = buffer_.find('\n', begin_);
    if (end != std::string::npos) {
        // The usual case: the whole line is in the buffer and is taken from there.
        line = std::string_view(buffer_).substr(begin_, end - begin_);
        begin_ = end + 1;
    } else {
        // Fill discards the current block, so its unread tail is copied into line_ first to start
        // the line.
        line_.assign(buffer_, begin_);
        for (;;) {
            if (!Fill()) {
                // At the end of the input a last line with no newline is still returned; only an
                // empty remainder ends the reading.
                if (line_.empty()) return false;
                break;
            }
            // Fill has reset begin_ to 0, so the new block is searched from its start.
            const std::size_t at = buffer_.find('\n');
            if (at != std::string::npos) {
                line_.append(buffer_, 0, at);
                begin_ = at + 1;
                break;
            }
            // No newline in this block: all of it belongs to the line, and another block is read.
            line_.append(buffer_);
        }
        line = line_;
    }
    // For example, "a\r\n" yields "a".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

bool LineReader::Ready() {
    // At end of input or with a whole line buffered, Next cannot block; otherwise poll with a zero
    // timeout checks, without waiting, whether standard input has data.
    if (eof_ || buffer_.find('\n', begin_) != std::string::npos) return true;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

bool LineReader::Fill() {
    // The buffer is emptied even at end of input, so a later Next finds nothing left.
    buffer_.clear();
    begin_ = 0;
    if (eof_) return false;
    buffer_.resize(kReadBlock);
    ssize_t n;
    do {
        n = ::read(STDIN_FILENO, buffer_.data(), kReadBlock);
    } while (n < 0 && errno == EINTR);
    // n is -1 on error, so the size is clamped to 0.
    buffer_.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    if (n <= 0) eof_ = true;
    return n > 0;
}

Writer& Writer::String(std::string_view s) {
    static const char* const kHex = "0123456789abcdef";
    out_.push_back('"');
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out_.push_back('\\');
            out_.push_back(c);
        } else if (u < 0x20) {
            out_.append("\\u00");
            out_.push_back(kHex[u >> 4]);
            out_.push_back(kHex[u & 15]);
        } else {
            out_.push_back(c);
        }
    }
    out_.push_back('"');
    return *this;
}

void Writer::Flush() {
    if (!out_.empty()) std::fwrite(out_.data(), 1, out_.size(), stdout);
    // stdout is flushed even when out_ is empty, so output already given to stdio still goes out.
    std::fflush(stdout);
    out_.clear();
}

std::string Reason(const Message& message, const std::string& detail) {
    const auto first = message.text.find_first_not_of(' ');
    // Only spaces are stripped; a text of nothing but spaces gives an empty reason. For example, "
    // bad input" with detail "x" gives "bad input (x)".
    std::string reason = first == std::string::npos ? std::string() : message.text.substr(first);
    if (!detail.empty()) reason += " (" + detail + ")";
    return reason;
}

}  // namespace tavrix::cli
