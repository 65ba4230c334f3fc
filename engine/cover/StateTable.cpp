/*
 * Keeps counts in a hash table of four-entry buckets that forgets by overwriting. A caller hashes
 * a key once with HashOf; Look, Claim and Add mask that hash with InUse to get a bucket and work
 * on it between Lock and Unlock. Claim leaves a busy mark that Look reports to other threads, and
 * Add later settles it. NoteAdded widens InUse without moving an entry, which is why Look may also
 * probe the bucket that Previous gives.
 */
#include "engine/cover/StateTable.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace {

// Four entries of two words make 64 bytes for a one-word key; three words give 4 * 5 * 8 = 160
// bytes, so a longer key's bucket need not start on a cache line.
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

// Runs in the constructor's initializer list, so a bad key length throws before anything is
// divided by BucketBytes or allocated.
std::size_t Checked(int keyWords)
{
    if (keyWords < 1 || keyWords > StateTable::kMaxKeyWords) {
        throw std::invalid_argument("a state key has 1 to " + std::to_string(StateTable::kMaxKeyWords) + " words");
    }
    return BucketBytesFor(keyWords);
}

} // namespace

// Bucket counts are rounded down to powers of two so that count - 1 serves as a mask: 100 MB in
// 64-byte buckets would be 1638400, and 1048576 are made. InUse then starts at 16383, the mask for
// 1 MB. Previous starts equal to it, so Look has no earlier bucket to probe until the first
// doubling. The initializers read members declared before them, so the declaration order matters.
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
}

StateTable::~StateTable() = default;

std::uint64_t* StateTable::BucketWords(std::size_t bucket) const
{
    return static_cast<std::uint64_t*>(Storage.Data()) + bucket * (BucketBytes / sizeof(std::uint64_t));
}

// A shared bucket's lock is the top bit of its first entry's last word, which
// no value kept there has set: the lock lies on the cache line its bucket's
// lookup reads anyway, and locks of other buckets are never on it.
std::uint64_t& StateTable::LockWord(std::size_t bucket) const
{
    return BucketWords(bucket)[EntryWords() - 1];
}

// The lock is not recursive: a thread that locks a bucket twice spins for ever. Callers here hold
// one bucket at a time, so two threads cannot wait on each other.
void StateTable::Lock(std::size_t bucket) const
{
    if (!Shared) {
        return;
    }
    std::atomic_ref<std::uint64_t> lock(LockWord(bucket));
    for (;;) {
        if ((lock.fetch_or(kLockBit, std::memory_order_acquire) & kLockBit) == 0) {
            return;
        }
        // Waiting only reads, so the cache line is not pulled back and forth by writes until the
        // bit clears.
        while ((lock.load(std::memory_order_relaxed) & kLockBit) != 0) {
            __builtin_ia32_pause();
        }
    }
}

// Clears the lock bit alone, leaving the value stored beside it; the release order makes the
// entry's plain writes visible to the next thread that locks.
void StateTable::Unlock(std::size_t bucket) const
{
    if (Shared) {
        std::atomic_ref<std::uint64_t>(LockWord(bucket)).fetch_and(~kLockBit, std::memory_order_release);
    }
}

// The read is atomic because a waiting thread may be setting the lock bit in this same word while
// the lock's holder reads it.
std::uint64_t StateTable::TailOf(const std::uint64_t* entry) const
{
    const std::uint64_t* tail = entry + EntryWords() - 1;
    if (!Shared) {
        return *tail;
    }
    return std::atomic_ref<std::uint64_t>(*const_cast<std::uint64_t*>(tail)).load(std::memory_order_relaxed) & ~kLockBit;
}

// `first` must be true for entry 0 of the bucket, whose last word is also the lock: storing the
// bare value there would open the bucket before Unlock.
void StateTable::SetTail(std::uint64_t* entry, std::uint64_t value, bool first) const
{
    std::uint64_t* tail = entry + EntryWords() - 1;
    if (!Shared) {
        *tail = value;
    } else {
        // The bucket's lock is held, and stays so until Unlock.
        std::atomic_ref<std::uint64_t>(*tail).store(first ? value | kLockBit : value, std::memory_order_relaxed);
    }
}

std::uint64_t StateTable::HashOf(std::span<const std::uint64_t> key) const
{
    std::uint64_t h = 0x9e3779b97f4a7c15u;
    if (Compact) {
        h = (h ^ key[0]) * 0xd6e8feb86659fd93u;
    } else {
        for (const std::uint64_t word : key) {
            h = (h ^ word) * 0xd6e8feb86659fd93u;
            h ^= h >> 29;
        }
    }
    // The bucket comes from the low bits, which a multiplication never feeds from higher ones.
    // Without this fold, one-word keys differing only in bit 40 would share a bucket under a
    // 14-bit mask.
    h ^= h >> 32;
    const char* words = reinterpret_cast<const char*>(BucketWords(static_cast<std::size_t>(h) & InUse.load(std::memory_order_relaxed)));
    for (std::size_t line = 0; line < BucketBytes; line += 64) {
        __builtin_prefetch(words + line);
    }
    return h;
}

// The caller holds the bucket's lock. `count` and `work` are written only when the result is
// Found.
StateTable::Lookup StateTable::FindIn(std::size_t bucket, std::span<const std::uint64_t> key, CountNumber& count,
                                      std::uint64_t& work) const
{
    const std::uint64_t* b = BucketWords(bucket);
    if (Compact) {
        for (int i = 0; i < kEntries; ++i) {
            const std::uint64_t* e = b + 2 * i;
            const std::uint64_t value = TailOf(e);
            // A zeroed entry would match a key of 0, so the value word must be tested too.
            if (e[0] == key[0] && value != 0) {
                if (value == kBusy) {
                    return Lookup::Busy;
                }
                // A count of 5 with work 10 is kept as 6 under a top byte of 4, the bit width of
                // 10, and reads back as count 5 and work 16.
                count = (value & kLowMask) - 1;
                work = std::uint64_t{1} << (value >> kWorkShift);
                return Lookup::Found;
            }
        }
        return Lookup::Absent;
    }
    for (int i = 0; i < kEntries; ++i) {
        const std::uint64_t* e = b + static_cast<std::size_t>(i) * EntryWords();
        const std::uint64_t high = TailOf(e);
        if ((high >> kWorkShift) != 0 && SameKey(key, e)) {
            if (high == kBusy) {
                return Lookup::Busy;
            }
            count = CountNumber{high & kLowMask} << 64 | e[Words];
            work = std::uint64_t{1} << (high >> kWorkShift);
            return Lookup::Found;
        }
    }
    return Lookup::Absent;
}

StateTable::Lookup StateTable::Look(std::uint64_t hash, std::span<const std::uint64_t> key, CountNumber& count,
                                    std::uint64_t& work) const
{
    const std::size_t bucket = static_cast<std::size_t>(hash) & InUse.load(std::memory_order_relaxed);
    Lock(bucket);
    Lookup found = FindIn(bucket, key, count, work);
    Unlock(bucket);
    // A state kept before the last doubling lies in the bucket it had then.
    // Once as many states have been kept since as the table holds, the
    // bucket before has most likely been written over, and is not looked at.
    const std::size_t before = static_cast<std::size_t>(hash) & Previous.load(std::memory_order_relaxed);
    // With masks 16383 and 32767 the two buckets differ just when bit 14 of the hash is set, and
    // then bucket | Previous is 32767, the mask in use. A count found in the earlier bucket
    // outranks a busy mark in the present one.
    if (found != Lookup::Found && before != bucket
        && Added.load(std::memory_order_relaxed) < (bucket | Previous.load(std::memory_order_relaxed)) * kEntries) {
        Lock(before);
        const Lookup then = FindIn(before, key, count, work);
        Unlock(before);
        if (then != Lookup::Absent) {
            found = then;
        }
    }
    return found;
}

bool StateTable::Find(std::uint64_t hash, std::span<const std::uint64_t> key, CountNumber& count,
                      std::uint64_t& work) const
{
    return Look(hash, key, count, work) == Lookup::Found;
}

// At mask 16383 the limit is 16384 * 4 / 2 = 32768 states; passing it makes the mask 32767, up to
// Mask at most. A thread that sees the new InUse with the old Previous can only miss a state,
// since keys are compared whole.
void StateTable::NoteAdded(std::size_t states)
{
    const std::size_t inUse = InUse.load(std::memory_order_relaxed);
    if (Added.fetch_add(states, std::memory_order_relaxed) + states > (inUse + 1) * kEntries / 2 && inUse < Mask) {
        // One thread doubles the buckets in use; the others' states counted
        // meanwhile are kept as they come.
        std::size_t expected = inUse;
        if (InUse.compare_exchange_strong(expected, 2 * inUse + 1, std::memory_order_relaxed)) {
            Previous.store(inUse, std::memory_order_relaxed);
            Added.store(0, std::memory_order_relaxed);
        }
    }
}

// The caller holds the lock, and `key` must have exactly Words words, as all of it is copied to
// the front of the entry.
void StateTable::Place(std::size_t bucket, std::span<const std::uint64_t> key, std::uint64_t low, std::uint64_t high,
                       std::uint64_t dear)
{
    std::uint64_t* b = BucketWords(bucket);
    const std::size_t entryWords = EntryWords();
    const auto workOf = [&](const std::uint64_t* e) { return TailOf(e) >> kWorkShift; };
    const auto empty = [&](const std::uint64_t* e) { return Compact ? TailOf(e) == 0 : workOf(e) == 0; };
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
    // With widths 9, 5 and 12 in the first three entries, a state of width 5 replaces the second,
    // while one of width 4 goes to the fourth.
    if (place < 0) {
        place = workOf(b + static_cast<std::size_t>(cheapest) * entryWords) <= dear ? cheapest : kEntries - 1;
    }
    std::uint64_t* e = b + static_cast<std::size_t>(place) * entryWords;
    std::copy(key.begin(), key.end(), e);
    if (!Compact) {
        e[Words] = low;
    }
    SetTail(e, high, place == 0);
}

// Only a busy entry is emptied, so a count already kept for the key stays. The fill stops short of
// the last word, which in entry 0 holds the lock.
void StateTable::EndClaim(std::size_t bucket, std::span<const std::uint64_t> key)
{
    std::uint64_t* b = BucketWords(bucket);
    for (int i = 0; i < kEntries; ++i) {
        std::uint64_t* e = b + static_cast<std::size_t>(i) * EntryWords();
        if (SameKey(key, e) && TailOf(e) == kBusy) {
            std::fill(e, e + EntryWords() - 1, 0);
            SetTail(e, 0, i == 0);
        }
    }
}

void StateTable::Add(std::uint64_t hash, std::span<const std::uint64_t> key, CountNumber count, std::uint64_t work,
                     std::size_t claimed)
{
    // A one-word key's count is kept plus one, so it must stay below 2^56 - 1 or the sum would
    // spill into the work byte.
    const bool fits = Compact ? count < kLowMask : (count >> 64) <= kLowMask;
    // At least 1 even for a work of 0, because a work byte of 0 marks a longer key's entry as
    // empty.
    const auto dear = static_cast<std::uint64_t>(std::max<std::uint64_t>(std::bit_width(work), 1));
    const std::size_t bucket = static_cast<std::size_t>(hash) & InUse.load(std::memory_order_relaxed);
    Lock(bucket);
    if (fits) {
        if (Compact) {
            Place(bucket, key, 0, (static_cast<std::uint64_t>(count) + 1) | dear << kWorkShift, dear);
        } else {
            Place(bucket, key, static_cast<std::uint64_t>(count), static_cast<std::uint64_t>(count >> 64) | dear << kWorkShift,
                  dear);
        }
    } else if (claimed == bucket) {
        // A count too large to keep still ends its claim.
        EndClaim(bucket, key);
    }
    Unlock(bucket);
    // A claim made before the buckets in use doubled lies in another bucket.
    if (claimed != kNoClaim && claimed != bucket) {
        Lock(claimed);
        EndClaim(claimed, key);
        Unlock(claimed);
    }
}

// Lookup and mark happen under one lock, so two threads cannot both find the state absent and
// claim it. The caller must hand the returned bucket to Add, or the state may go on reading as
// busy.
std::size_t StateTable::Claim(std::uint64_t hash, std::span<const std::uint64_t> key)
{
    const std::size_t bucket = static_cast<std::size_t>(hash) & InUse.load(std::memory_order_relaxed);
    Lock(bucket);
    CountNumber count = 0;
    std::uint64_t work = 0;
    const bool free = FindIn(bucket, key, count, work) == Lookup::Absent;
    if (free) {
        // A claim is as dear as any state, so that the table keeps it.
        Place(bucket, key, kBusy, kBusy, 0xff);
    }
    Unlock(bucket);
    return free ? bucket : kNoClaim;
}
