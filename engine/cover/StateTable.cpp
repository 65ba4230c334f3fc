#include "engine/cover/StateTable.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace {

std::size_t BucketBytesFor(int keyWords)
{
    return keyWords == 1 ? 64 : 4 * (static_cast<std::size_t>(keyWords) + 2) * sizeof(std::uint64_t);
}

bool SameKey(std::span<const std::uint64_t> key, const std::uint64_t* entry)
{
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] != entry[i]) {
            return false;
        }
    }
    return true;
}

std::size_t Checked(int keyWords)
{
    if (keyWords < 1 || keyWords > StateTable::kMaxKeyWords) {
        throw std::invalid_argument("a state key has 1 to " + std::to_string(StateTable::kMaxKeyWords) + " words");
    }
    return BucketBytesFor(keyWords);
}

} // namespace

StateTable::StateTable(std::size_t bytes, int keyWords, bool shared)
    : Words(keyWords)
    , Compact(keyWords == 1)
    , Shared(shared)
    , BucketBytes(Checked(keyWords))
    , Buckets(std::bit_floor(std::max<std::size_t>(bytes / BucketBytes, 1)))
    , Storage(Buckets * BucketBytes, 64, std::size_t{2} << 20)
    , Mask(Buckets - 1)
    , InUse(std::min(Buckets, std::bit_floor(std::max<std::size_t>(kFirstBytes / BucketBytes, 1))) - 1)
    , Previous(InUse.load())
{
    if (Shared) {
        Locks = std::make_unique<std::atomic<std::uint8_t>[]>(Buckets);
    }
}

StateTable::~StateTable() = default;

std::uint64_t* StateTable::BucketWords(std::size_t bucket) const
{
    return static_cast<std::uint64_t*>(Storage.Data()) + bucket * (BucketBytes / sizeof(std::uint64_t));
}

void StateTable::Lock(std::size_t bucket) const
{
    if (!Shared) {
        return;
    }
    std::atomic<std::uint8_t>& lock = Locks[bucket];
    while (lock.exchange(1, std::memory_order_acquire) != 0) {
        while (lock.load(std::memory_order_relaxed) != 0) {
            __builtin_ia32_pause();
        }
    }
}

void StateTable::Unlock(std::size_t bucket) const
{
    if (Shared) {
        Locks[bucket].store(0, std::memory_order_release);
    }
}

std::uint64_t StateTable::HashOf(std::span<const std::uint64_t> key) const
{
    std::uint64_t h = 0x9e3779b97f4a7c15u;
    for (const std::uint64_t word : key) {
        h = (h ^ word) * 0xd6e8feb86659fd93u;
        h ^= h >> 29;
    }
    h ^= h >> 32;
    const char* words = reinterpret_cast<const char*>(BucketWords(static_cast<std::size_t>(h) & InUse.load(std::memory_order_relaxed)));
    for (std::size_t line = 0; line < BucketBytes; line += 64) {
        __builtin_prefetch(words + line);
    }
    return h;
}

bool StateTable::FindIn(std::size_t bucket, std::span<const std::uint64_t> key, CountNumber& count,
                        std::uint64_t& work) const
{
    const std::uint64_t* b = BucketWords(bucket);
    if (Compact) {
        for (int i = 0; i < kEntries; ++i) {
            const std::uint64_t* e = b + 2 * i;
            if (e[0] == key[0] && e[1] != 0) {
                count = (e[1] & kLowMask) - 1;
                work = std::uint64_t{1} << (e[1] >> kWorkShift);
                return true;
            }
        }
        return false;
    }
    for (int i = 0; i < kEntries; ++i) {
        const std::uint64_t* e = b + static_cast<std::size_t>(i) * EntryWords();
        const std::uint64_t high = e[Words + 1];
        if ((high >> kWorkShift) != 0 && SameKey(key, e)) {
            count = CountNumber{high & kLowMask} << 64 | e[Words];
            work = std::uint64_t{1} << (high >> kWorkShift);
            return true;
        }
    }
    return false;
}

bool StateTable::Find(std::uint64_t hash, std::span<const std::uint64_t> key, CountNumber& count,
                      std::uint64_t& work) const
{
    const std::size_t bucket = static_cast<std::size_t>(hash) & InUse.load(std::memory_order_relaxed);
    Lock(bucket);
    bool found = FindIn(bucket, key, count, work);
    Unlock(bucket);
    // A state kept before the last doubling lies in the bucket it had then.
    const std::size_t before = static_cast<std::size_t>(hash) & Previous.load(std::memory_order_relaxed);
    if (!found && before != bucket) {
        Lock(before);
        found = FindIn(before, key, count, work);
        Unlock(before);
    }
    return found;
}

void StateTable::Add(std::uint64_t hash, std::span<const std::uint64_t> key, CountNumber count, std::uint64_t work)
{
    if (Compact ? count >= kLowMask : (count >> 64) > kLowMask) {
        return;
    }
    const auto dear = static_cast<std::uint64_t>(std::max<std::uint64_t>(std::bit_width(work), 1));
    const std::size_t inUse = InUse.load(std::memory_order_relaxed);
    if (Added.fetch_add(1, std::memory_order_relaxed) > (inUse + 1) * kEntries / 2 && inUse < Mask) {
        // One thread doubles the buckets in use; the others' states counted
        // meanwhile are kept as they come.
        std::size_t expected = inUse;
        if (InUse.compare_exchange_strong(expected, 2 * inUse + 1, std::memory_order_relaxed)) {
            Previous.store(inUse, std::memory_order_relaxed);
            Added.store(0, std::memory_order_relaxed);
        }
    }
    const std::size_t bucket = static_cast<std::size_t>(hash) & InUse.load(std::memory_order_relaxed);
    Lock(bucket);
    std::uint64_t* b = BucketWords(bucket);
    const std::size_t entryWords = EntryWords();
    const auto workOf = [&](const std::uint64_t* e) { return e[entryWords - 1] >> kWorkShift; };
    const auto empty = [&](const std::uint64_t* e) { return Compact ? e[1] == 0 : workOf(e) == 0; };
    // An entry holding the key already, else an empty one, else the cheapest of
    // the first three when it is no dearer, else the fourth.
    int place = -1;
    int cheapest = 0;
    for (int i = 0; i < kEntries; ++i) {
        const std::uint64_t* e = b + static_cast<std::size_t>(i) * entryWords;
        if (empty(e) || SameKey(key, e)) {
            place = i;
            break;
        }
        if (i < kEntries - 1 && workOf(e) < workOf(b + static_cast<std::size_t>(cheapest) * entryWords)) {
            cheapest = i;
        }
    }
    if (place < 0) {
        place = workOf(b + static_cast<std::size_t>(cheapest) * entryWords) <= dear ? cheapest : kEntries - 1;
    }
    std::uint64_t* e = b + static_cast<std::size_t>(place) * entryWords;
    std::copy(key.begin(), key.end(), e);
    if (Compact) {
        e[1] = (static_cast<std::uint64_t>(count) + 1) | dear << kWorkShift;
    } else {
        e[Words] = static_cast<std::uint64_t>(count);
        e[Words + 1] = static_cast<std::uint64_t>(count >> 64) | dear << kWorkShift;
    }
    Unlock(bucket);
}
