// Reads audio written by SDL's disk driver (signed 16-bit, little-endian) and prints the
// peak and root-mean-square level of the samples between two times, their count, and the
// time in ms of the first audible one (-1 if none).
// Usage: brackle-audio-level FILE RATE CHANNELS FROM_MS TO_MS
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s FILE RATE CHANNELS FROM_MS TO_MS\n", argv[0]);
        return 2;
    }
    FILE* f = std::fopen(argv[1], "rb");
    if (!f) {
        std::perror(argv[1]);
        return 2;
    }
    long rate = std::atol(argv[2]), channels = std::atol(argv[3]);
    long from = std::atol(argv[4]) * rate / 1000 * channels, to = std::atol(argv[5]) * rate / 1000 * channels;
    std::vector<int16_t> samples;
    int16_t buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, sizeof buffer[0], 4096, f)) > 0) samples.insert(samples.end(), buffer, buffer + n);
    std::fclose(f);
    long peak = 0, first = -1;
    double sum = 0;
    long count = 0;
    for (long i = from; i < to && i < long(samples.size()); ++i, ++count) {
        long v = std::labs(long(samples[size_t(i)]));
        if (v > peak) peak = v;
        if (v > 64 && first < 0) first = i / channels * 1000 / rate;
        sum += double(v) * double(v);
    }
    std::printf("%ld %.0f %ld %ld\n", peak, count ? std::sqrt(sum / double(count)) : 0.0, count, first);
    return 0;
}
