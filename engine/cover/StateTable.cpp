#include "engine/cover/StateTable.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace {

std::size_t BucketBytesFor(int keyWords)
{
    return (1 + 4 * (static_cast<std::size_t>(keyWords) + 2)) * sizeof(std::uint64_t);
}

} // namespace

StateTable::StateTable(std::size_t bytes, int keyWords, bool shared)
    : Words(keyWords)
    , Shared(shared)
    , BucketBytes(BucketBytesFor(keyWords))
    , Buckets(std::bit_floor(std::max<std::size_t>(bytes / BucketBytes, 1)))
    , Storage((keyWords >= 1 && keyWords <= kMaxKeyWords) ? Buckets * BucketBytes : 0, 64, std::size_t{2} << 20)
    , Mask(Buckets - 1)
    , InUse(std::min(Buckets, std::bit_floor(std::max<std::size_t>(kFirstBytes / BucketBytes, 1))) - 1)
{
    if (keyWords < 1 || keyWords > kMaxKeyWords) {
        throw std::invalid_argument("a state key has 1 to " + std::to_string(kMaxKeyWords) + " words");
    }
}

std::uint64_t* StateTable::BucketWords(std::size_t bucket) const
{
    return static_cast<std::uint64_t*>(Storage.Data()) + bucket * (BucketBytes / sizeof(std::uint64_t));
}

void StateTable::Lock(std::uint64_t* bucket) const
{
    if (!Shared) {
        return;
    }
    std::atomic_ref<std::uint64_t> lock(*bucket);
    while (lock.exchange(1, std::memory_order_acquire) != 0) {
        while (lock.load(std::memory_order_relaxed) != 0) {
            __builtin_ia32_pause();
        }
    }
}

void StateTable::Unlock(std::uint64_t* bucket) const
{
    if (Shared) {
        std::atomic_ref<std::uint64_t>(*bucket).store(0, std::memory_order_release);
    }
}

namespace {

bool SameKey(std::span<const std::uint64_t> key, const std::uint64_t* entry)
{
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] != entry[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::size_t StateTable::BucketOf(std::span<const std::uint64_t> key) const
{
    std::uint64_t h = 0x9e3779b97f4a7c15u;
    for (const std::uint64_t word : key) {
        h = (h ^ word) * 0xd6e8feb86659fd93u;
        h ^= h >> 29;
    }
    h ^= h >> 32;
    const std::size_t bucket = static_cast<std::size_t>(h) & InUse.load(std::memory_order_relaxed);
    const char* words = reinterpret_cast<const char*>(BucketWords(bucket));
    for (std::size_t line = 0; line < BucketBytes; line += 64) {
        __builtin_prefetch(words + line);
    }
    return bucket;
}

bool StateTable::Find(std::size_t bucket, std::span<const std::uint64_t> key, CountNumber& count,
                      std::uint64_t& work) const
{
    std::uint64_t* b = BucketWords(bucket);
    if (Words == 1 && !Shared) {
        // The common key of one word, unlocked: entries of three words.
        for (int i = 0; i < kEntries; ++i) {
            const std::uint64_t* e = b + 1 + 3 * i;
            if (e[0] == key[0] && (e[2] >> kWorkShift) != 0) {
                count = CountNumber{e[2] & kHighMask} << 64 | e[1];
                work = std::uint64_t{1} << (e[2] >> kWorkShift);
                return true;
            }
        }
        return false;
    }
    Lock(b);
    bool found = false;
    for (int i = 0; i < kEntries && !found; ++i) {
        const std::uint64_t* e = b + 1 + static_cast<std::size_t>(i) * EntryWords();
        const std::uint64_t high = e[Words + 1];
        if ((high >> kWorkShift) != 0 && SameKey(key, e)) {
            count = CountNumber{high & kHighMask} << 64 | e[Words];
            work = std::uint64_t{1} << (high >> kWorkShift);
            found = true;
        }
    }
    Unlock(b);
    return found;
}

void StateTable::Add(std::size_t bucket, std::span<const std::uint64_t> key, CountNumber count, std::uint64_t work)
{
    if ((count >> 64) > kHighMask) {
        return;
    }
    const auto dear = static_cast<std::uint64_t>(std::max<std::uint64_t>(std::bit_width(work), 1));
    const std::size_t inUse = InUse.load(std::memory_order_relaxed);
    if (Added.fetch_add(1, std::memory_order_relaxed) > (inUse + 1) * kEntries / 2 && inUse < Mask) {
        // One thread doubles the buckets in use; the others' states counted
        // meanwhile are kept as they come.
        std::size_t expected = inUse;
        if (InUse.compare_exchange_strong(expected, 2 * inUse + 1, std::memory_order_relaxed)) {
            Added.store(0, std::memory_order_relaxed);
        }
    }
    std::uint64_t* b = BucketWords(bucket);
    Lock(b);
    // An entry holding the key already, else an empty one, else the cheapest of
    // the first three when it is no dearer, else the fourth.
    int place = -1;
    int cheapest = 0;
    for (int i = 0; i < kEntries; ++i) {
        const std::uint64_t* e = b + 1 + static_cast<std::size_t>(i) * EntryWords();
        const std::uint64_t w = e[Words + 1] >> kWorkShift;
        if (w == 0 || SameKey(key, e)) {
            place = i;
            break;
        }
        const std::uint64_t* c = b + 1 + static_cast<std::size_t>(cheapest) * EntryWords();
        if (i < kEntries - 1 && w < (c[Words + 1] >> kWorkShift)) {
            cheapest = i;
        }
    }
    if (place < 0) {
        const std::uint64_t* c = b + 1 + static_cast<std::size_t>(cheapest) * EntryWords();
        place = (c[Words + 1] >> kWorkShift) <= dear ? cheapest : kEntries - 1;
    }
    std::uint64_t* e = b + 1 + static_cast<std::size_t>(place) * EntryWords();
    std::copy(key.begin(), key.end(), e);
    e[Words] = static_cast<std::uint64_t>(count);
    e[Words + 1] = static_cast<std::uint64_t>(count >> 64) | dear << kWorkShift;
    Unlock(b);
}
