// What the clock channels keep between calls.
#pragma once
#include <atomic>
#include <cstdint>

namespace systemepc {

// The value of a clock channel last formed and the reading it came from,
// shared by the threads: a host polls far faster than the clock moves. A
// sequence number, odd while a thread writes, tells a reader whether what it
// copied is whole; a writer that finds another at work keeps nothing. The
// memory starts at zero: a key's high word must not be.
class memoire_horloge {
public:
    bool lire(std::uint32_t cle_haute, std::uint32_t cle_basse, std::uint64_t& bits) const noexcept {
        const std::uint32_t s = sequence_.load(std::memory_order_acquire);
        std::uint32_t m[4];
        for (int i = 0; i < 4; ++i) m[i] = mots_[i].load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (((s & 1) | (sequence_.load(std::memory_order_relaxed) ^ s) | (m[0] ^ cle_haute) | (m[1] ^ cle_basse)) != 0)
            return false;
        bits = (std::uint64_t{m[3]} << 32) | m[2];
        return true;
    }
    void ecrire(std::uint32_t cle_haute, std::uint32_t cle_basse, std::uint64_t bits) noexcept {
        std::uint32_t s = sequence_.load(std::memory_order_relaxed);
        if ((s & 1) || !sequence_.compare_exchange_strong(s, s + 1, std::memory_order_relaxed)) return;
        std::atomic_thread_fence(std::memory_order_release);
        const std::uint32_t m[4] = {cle_haute, cle_basse, static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32)};
        for (int i = 0; i < 4; ++i) mots_[i].store(m[i], std::memory_order_relaxed);
        sequence_.store(s + 2, std::memory_order_release);
    }

private:
    std::atomic<std::uint32_t> sequence_{0};
    std::atomic<std::uint32_t> mots_[4] = {};  // the key, the bits
};

}  // namespace systemepc
