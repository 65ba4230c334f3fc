// The fingerprint that ties the parts of one count together: a hash of the box
// record and the piece-set record exactly as a solution file holds them
// (engine/solutionfile/FORMAT.md), so that it comes from what is counted and not
// from where the box file lies or how it was given. The set record holds every
// orientation list, so two sets that differ in any orientation differ here. A
// set of pieces of several sizes, which no file holds, is hashed in the same
// layout with 0 for its piece size.
#pragma once

#include <cstdint>
#include <span>
#include <string>

class Polyominoes;
class QuiloPattern;

// FNV-1a with 64 bits (offset basis 0xcbf29ce484222325, prime 0x100000001b3),
// the same on every host.
std::uint64_t Fnv1a64(std::span<const std::uint8_t> bytes);

// Fnv1a64 of the box record followed by the set record, as 16 lower-case hex
// digits.
std::string BoxSetFingerprint(const QuiloPattern& pattern, const Polyominoes& pieces);
