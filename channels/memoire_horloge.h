// What the clock channels keep between calls.
#pragma once
#include <atomic>
#include <cstdint>

namespace systemepc::channels {

// The value of a clock channel last formed and the reading it came from,
// shared by the threads: a host polls far faster than the clock moves. A
// sequence number, odd while a thread writes, tells a reader whether what it
// copied is whole; a writer that finds another at work keeps nothing. The
// memory starts at zero: a key's high word must not be.
//
// Each word is an atomic, so no access is a data race; the order comes from
// the words themselves, with no separate fence: a reader that loads (acquire)
// a word that a writer stored (release) after making the sequence odd then
// sees the sequence odd or moved on, and a reader that finds the sequence
// unchanged and even took every word from the write that ended it. On x86
// every one of these loads and stores is a plain move.
class memoire_horloge {
public:
    bool retrouver(std::uint32_t cle_haute, std::uint32_t cle_basse, std::uint64_t& bits) const noexcept {
        const std::uint32_t s = sequence_.load(std::memory_order_acquire);
        const std::uint32_t haute = cle_haute_.load(std::memory_order_acquire);
        const std::uint32_t basse = cle_basse_.load(std::memory_order_acquire);
        const std::uint32_t bas = bas_.load(std::memory_order_acquire), haut = haut_.load(std::memory_order_acquire);
        if (((s & 1) | (sequence_.load(std::memory_order_relaxed) ^ s) | (haute ^ cle_haute) | (basse ^ cle_basse)) !=
            0)
            return false;
        bits = (std::uint64_t{haut} << 32) | bas;
        return true;
    }
    void ecrire(std::uint32_t cle_haute, std::uint32_t cle_basse, std::uint64_t bits) noexcept {
        std::uint32_t s = sequence_.load(std::memory_order_relaxed);
        if ((s & 1) || !sequence_.compare_exchange_strong(s, s + 1, std::memory_order_relaxed)) return;
        cle_haute_.store(cle_haute, std::memory_order_release);
        cle_basse_.store(cle_basse, std::memory_order_release);
        bas_.store(static_cast<std::uint32_t>(bits), std::memory_order_release);
        haut_.store(static_cast<std::uint32_t>(bits >> 32), std::memory_order_release);
        sequence_.store(s + 2, std::memory_order_release);
    }

private:
    std::atomic<std::uint32_t> sequence_{0};
    std::atomic<std::uint32_t> cle_haute_{0}, cle_basse_{0}, bas_{0}, haut_{0};
};

}  // namespace systemepc::channels
