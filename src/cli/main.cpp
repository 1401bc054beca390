// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// tavrix-cli: the chemistry engine from a shell. Its commands arrive with the engine.

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::puts("用法: tavrix-cli [--data-dir DIR] COMMAND [ARGS...]");
        return 0;
    }
    std::fputs("tavrix-cli: 尚无可用的命令。\n", stderr);
    return 2;
}
