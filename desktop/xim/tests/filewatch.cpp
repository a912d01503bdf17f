// Watches a file grow, for the bridge's tests: prints, for each new size it
// reaches, the milliseconds since the watch began, until it holds at least
// the bytes asked for or the time is up (then exits 1).
// usage: xim-filewatch FILE BYTES TIMEOUT_MS
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: xim-filewatch FILE BYTES TIMEOUT_MS\n");
        return 2;
    }
    const long want = std::atol(argv[2]);
    const long timeoutMs = std::atol(argv[3]);
    const auto start = std::chrono::steady_clock::now();
    long seen = -1;
    for (;;) {
        const long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - start)
                                              .count());
        struct stat st{};
        const long size = stat(argv[1], &st) == 0 ? static_cast<long>(st.st_size) : 0;
        if (size != seen) {
            if (size > 0) std::printf("%ld %ld\n", size, ms);
            std::fflush(stdout);
            seen = size;
        }
        if (size >= want) return 0;
        if (ms > timeoutMs) return 1;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}
