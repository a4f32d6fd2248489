// Picks a share of the inputs for a costly extra check, by a hash of all of an input's bytes.
// A check that adds coverage makes the inputs that reach it interesting; were the pick one byte,
// that byte would soon be set in most of the corpus and nearly every mutant would pay for the
// check again. With a hash of every byte, a mutant of a picked input is picked again only as often
// as any other input.
#pragma once

#include <cstddef>
#include <cstdint>

// The loop is the harness's own: it is left out of the coverage feedback.
__attribute__((no_sanitize("coverage"))) inline bool PickedOneIn(const std::uint8_t* data,
                                                                 std::size_t size,
                                                                 std::uint32_t share) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return hash % share == 0;
}
