// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// Legacy Excel 97-2003 (.xls) workbooks, read with FreeXL. Laboratories keep years of these
// files; they are only read, never written.
//
// FreeXL is not safe on damaged files: a few kilobytes can make it allocate without end or read
// past its buffers. It therefore runs in a child process of its own under a memory and a CPU
// time limit, and hands the cells back through a pipe; whatever it does to itself, the program
// carries on and reports that the file was not read.

#include <fcntl.h>
#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "exchange/sheet.h"
#include "exchange/sheet_internal.h"

namespace tavrix {

namespace {

// What the reading process may use: address space beyond what it inherits, CPU seconds, and
// the wall time the program waits for it.
constexpr std::uint64_t kChildExtraBytes = 512ULL * 1024 * 1024;
constexpr rlim_t kChildCpuSeconds = 5;
constexpr int kChildWallMilliseconds = 15000;

// The reasons a reading can end with; the child sends one of them as its last record.
enum class Outcome : std::uint8_t {
    kOk = 0,
    kFreeXlError = 1,  // followed by FreeXL's return code
    kPassword = 2,
    kNoSheet = 3,
    kTooLarge = 4,
};

// Records on the pipe: 'C' row:u32 column:u16 type:u8 payload, and 'E' outcome:u8 code:i32.
enum class CellType : std::uint8_t { kNumber = 1, kText = 2 };

QString FreeXlReason(int code) {
    switch (code) {
        case FREEXL_FILE_NOT_FOUND:
            return QStringLiteral("文件不存在或无法读取。");
        case FREEXL_INSUFFICIENT_MEMORY:
            return QStringLiteral("内存不足。");
        case FREEXL_UNSUPPORTED_CHARSET:
        case FREEXL_INVALID_CHARACTER:
            return QStringLiteral("文件的文字编码无法识别。");
        default:
            return QStringLiteral("不是有效的Excel 97-2003文件(xls)，或文件已损坏。");
    }
}

// Closes the handle on every path out; FreeXL wants it closed even after a failed open.
struct FreeXlHandle {
    const void* handle = nullptr;
    ~FreeXlHandle() {
        if (handle) freexl_close(handle);
    }
};

// ---- The child: plain C++ only, writing to a file descriptor ------------------------------

class PipeWriter {
  public:
    explicit PipeWriter(int fd) : fd_(fd) {}
    ~PipeWriter() { Flush(); }
    void Put(const void* data, std::size_t size) {
        const auto* p = static_cast<const char*>(data);
        buffer_.append(p, size);
        if (buffer_.size() >= 64 * 1024) Flush();
    }
    template <typename T>
    void Put(T value) {
        Put(&value, sizeof value);
    }
    void Flush() {
        std::size_t done = 0;
        while (done < buffer_.size()) {
            const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        buffer_.clear();
    }

  private:
    int fd_;
    std::string buffer_;
};

void Finish(PipeWriter& out, Outcome outcome, int code = 0) {
    out.Put('E');
    out.Put(static_cast<std::uint8_t>(outcome));
    out.Put(static_cast<std::int32_t>(code));
}

void ReadInChild(const char* file, PipeWriter& out) {
    FreeXlHandle xls;
    if (const int rc = freexl_open(file, &xls.handle); rc != FREEXL_OK) {
        return Finish(out, Outcome::kFreeXlError, rc);
    }
    unsigned int password = FREEXL_UNKNOWN;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED) {
        return Finish(out, Outcome::kPassword);
    }
    unsigned int sheets = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0) {
        return Finish(out, Outcome::kNoSheet);
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (int rc = freexl_select_active_worksheet(xls.handle, 0); rc != FREEXL_OK) {
        return Finish(out, Outcome::kFreeXlError, rc);
    }
    if (int rc = freexl_worksheet_dimensions(xls.handle, &rows, &columns); rc != FREEXL_OK) {
        return Finish(out, Outcome::kFreeXlError, rc);
    }
    if (static_cast<std::int64_t>(rows) * columns > sheet_detail::kMaxCells) {
        return Finish(out, Outcome::kTooLarge);
    }
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v{};
            if (int rc = freexl_get_cell_value(xls.handle, r, c, &v); rc != FREEXL_OK) {
                return Finish(out, Outcome::kFreeXlError, rc);
            }
            const auto header = [&](CellType type) {
                out.Put('C');
                out.Put(static_cast<std::uint32_t>(r));
                out.Put(static_cast<std::uint16_t>(c));
                out.Put(static_cast<std::uint8_t>(type));
            };
            switch (v.type) {
                case FREEXL_CELL_INT:
                    header(CellType::kNumber);
                    out.Put(static_cast<double>(v.value.int_value));
                    break;
                case FREEXL_CELL_DOUBLE:
                    header(CellType::kNumber);
                    out.Put(v.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME: {
                    // Dates and times come as ISO texts ("2024-03-01"), which is how a grid
                    // shows them best.
                    const char* text = v.value.text_value ? v.value.text_value : "";
                    const auto length = static_cast<std::uint32_t>(std::strlen(text));
                    header(CellType::kText);
                    out.Put(length);
                    out.Put(text, length);
                    break;
                }
                default:
                    break;  // FREEXL_CELL_NULL
            }
        }
    }
    Finish(out, Outcome::kOk);
}

[[noreturn]] void RunChild(const char* file, int fd) {
    // Address space is counted from what the child inherits from the program.
    std::uint64_t inherited = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        unsigned long pages = 0;
        if (std::fscanf(statm, "%lu", &pages) == 1) {
            inherited = static_cast<std::uint64_t>(pages) *
                        static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
        }
        std::fclose(statm);
    }
    const rlimit memory{inherited + kChildExtraBytes, inherited + kChildExtraBytes};
    ::setrlimit(RLIMIT_AS, &memory);
    const rlimit cpu{kChildCpuSeconds, kChildCpuSeconds + 1};
    ::setrlimit(RLIMIT_CPU, &cpu);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    {
        PipeWriter out(fd);
        ReadInChild(file, out);
    }
    ::_exit(0);
}

// ---- The program's side -------------------------------------------------------------------

class RecordReader {
  public:
    explicit RecordReader(const QByteArray& data) : data_(data) {}
    bool AtEnd() const { return at_ >= data_.size(); }
    template <typename T>
    bool Get(T& value) {
        if (at_ + qsizetype(sizeof value) > data_.size()) return false;
        std::memcpy(&value, data_.constData() + at_, sizeof value);
        at_ += sizeof value;
        return true;
    }
    bool GetText(std::uint32_t length, QString& text) {
        if (length > std::uint32_t(data_.size() - at_)) return false;
        text = QString::fromUtf8(data_.constData() + at_, qsizetype(length));
        at_ += length;
        return true;
    }

  private:
    const QByteArray& data_;
    qsizetype at_ = 0;
};

}  // namespace

std::optional<Sheet> ReadXls(const QString& path, QString* error) {
    auto fail = [&](const QString& why) {
        *error = sheet_detail::ReadFailure(path, why);
        return std::nullopt;
    };
    if (QFileInfo(path).size() > sheet_detail::kMaxBytes) {
        return fail(QStringLiteral("文件太大，无法读入。"));
    }
    const QByteArray encoded = QFile::encodeName(path);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return fail(QStringLiteral("无法启动读取文件的进程。"));
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return fail(QStringLiteral("无法启动读取文件的进程。"));
    }
    if (child == 0) {
        ::close(fds[0]);
        RunChild(encoded.constData(), fds[1]);
    }
    ::close(fds[1]);

    // Everything the child writes, until it closes the pipe or runs out of time.
    QByteArray data;
    QElapsedTimer clock;
    clock.start();
    bool timedOut = false;
    for (;;) {
        const qint64 left = kChildWallMilliseconds - clock.elapsed();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        char chunk[64 * 1024];
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        data.append(chunk, n);
        if (data.size() > sheet_detail::kMaxBytes) {
            timedOut = true;  // more than any sheet of the allowed size can need
            break;
        }
    }
    ::close(fds[0]);
    if (timedOut) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut ||
        (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL))) {
        return fail(QStringLiteral("读取文件超出了时间或内存的限制，文件可能已损坏。"));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return fail(QStringLiteral("读取文件时出错，文件可能已损坏。"));
    }

    sheet_detail::SheetBuilder builder;
    RecordReader in(data);
    for (;;) {
        char tag = 0;
        if (!in.Get(tag)) break;
        if (tag == 'E') {
            std::uint8_t outcome = 0;
            std::int32_t code = 0;
            if (!in.Get(outcome) || !in.Get(code)) break;
            switch (static_cast<Outcome>(outcome)) {
                case Outcome::kOk:
                    return builder.Take();
                case Outcome::kPassword:
                    return fail(QStringLiteral("文件有密码保护。"));
                case Outcome::kNoSheet:
                    return fail(QStringLiteral("工作簿中没有工作表。"));
                case Outcome::kTooLarge:
                    return fail(QStringLiteral("表格太大，无法读入。"));
                default:
                    return fail(FreeXlReason(code));
            }
        }
        std::uint32_t row = 0;
        std::uint16_t column = 0;
        std::uint8_t type = 0;
        if (tag != 'C' || !in.Get(row) || !in.Get(column) || !in.Get(type)) break;
        SheetCell cell;
        if (static_cast<CellType>(type) == CellType::kNumber) {
            double x = 0;
            if (!in.Get(x)) break;
            cell.value = x;
        } else {
            std::uint32_t length = 0;
            QString text;
            if (!in.Get(length) || !in.GetText(length, text)) break;
            cell.value = text;
        }
        if (!builder.Set(row, column, cell)) return fail(builder.Error());
    }
    // The child ended without its last record: it died on the file.
    return fail(QStringLiteral("读取文件时出错，文件可能已损坏。"));
}

}  // namespace tavrix
