// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Standard input and output of tavrix-cli: lines read in blocks, answers written in blocks
// while inputs keep coming and at once when the next input is not there yet, so that a partner
// that waits for each answer before it writes the next input is never left waiting.

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/number/message.h"

namespace tavrix::cli {

// Lines of standard input, read in blocks.
class LineReader {
  public:
    // The next line without its line end (a trailing "\r" goes too); the view lasts until the
    // next call. False at the end of the input.
    bool Next(std::string_view& line);
    bool Next(std::string& line) {
        std::string_view view;
        if (!Next(view)) return false;
        line.assign(view);
        return true;
    }
    // True when the next line can be read without waiting for the writer of standard input.
    bool Ready();

  private:
    bool Fill();

    std::string buffer_;
    std::size_t begin_ = 0;
    std::string line_;  // a line that runs across blocks
    bool eof_ = false;
};

// Buffered standard output.
class Writer {
  public:
    Writer() { out_.reserve(kBlock + 4096); }
    ~Writer() { Flush(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    Writer& operator<<(std::string_view text) {
        out_.append(text);
        return *this;
    }
    Writer& operator<<(char c) {
        out_.push_back(c);
        return *this;
    }
    // A number as JSON writes it: the shortest text that reads back as the same value; null
    // for what JSON cannot hold.
    template <typename T>
    Writer& Number(T x) {
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(x)) return *this << "null";
        }
        char text[64];
        const auto r = std::to_chars(text, text + sizeof text, x);
        out_.append(text, r.ptr);
        return *this;
    }
    // A JSON string with its quotes; the input is UTF-8 and passes through unchanged apart from
    // the characters JSON requires to be escaped.
    Writer& String(std::string_view s);
    // Ends an answer.
    void EndLine(bool nextInputReady) {
        out_.push_back('\n');
        if (out_.size() >= kBlock || !nextInputReady) Flush();
    }
    void Flush();

  private:
    static constexpr std::size_t kBlock = 64 * 1024;
    std::string out_;
};

// A message as an error answer gives it: leading blanks off, a detail in parentheses.
std::string Reason(const Message& message, const std::string& detail = {});

}  // namespace tavrix::cli
